#pragma once
// What the save collects from the main scene: the visit record of each seat
// and the record of each balloon in flight. The stall's components implement
// these so the save state needs no knowledge of them.

#include "data/entity/SaveEntity.h"

namespace Vesk::SaveData {

class SeatRecordSource {
 public:
  virtual ~SeatRecordSource() = default;
  // The seat's current visit record; null when the seat holds none.
  virtual const Entity::GuestSeta* SaveSeta() const = 0;
};

class BalloonRecordSource {
 public:
  virtual ~BalloonRecordSource() = default;
  virtual Entity::Balloon GetSaveData() const = 0;
};

}  // namespace Vesk::SaveData
