#pragma once
// What the save collects from the main scene: the visit record of each seat
// and the record of each balloon in flight. The component that owns the
// seats and the balloon layer hands them over, so the save state needs no
// knowledge of the scene.

#include <cstddef>

#include "data/entity/SaveEntity.h"
#include "data/entity/StoredCollections.h"

namespace Vesk::SaveData {

class SceneRecords {
 public:
  virtual ~SceneRecords() = default;
  // One entry per seat index below seatCount: its current visit record, or
  // nullopt when the seat holds none.
  virtual SeatList SaveSeatRecords(std::size_t seatCount) const = 0;
  // The balloons in flight, in the balloon layer's child order.
  virtual BalloonList SaveBalloonRecords() const = 0;
};

// A seat's guest and a balloon give their own records.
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
