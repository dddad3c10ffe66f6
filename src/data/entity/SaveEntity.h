#pragma once
// The records of the save state, in the field order they are stored in.

#include <cstdint>

#include "data/GameDef.h"
#include "data/entity/PopLevel.h"

namespace Vesk::SaveData::Entity {

// Progress of one grumble.
struct Guchi {
  std::int32_t catchedCount = 0;
  bool isRead = false;
  bool isReadOnDiary = false;

  bool operator==(const Guchi&) const = default;
};

// Progress of one guest.
struct Guest {
  std::int32_t catchedCount = 0;  // weighted by grumble type
  bool isRead = false;
  bool isCompleted = false;
  bool isEventShown = false;

  Json::Entity::PopLevel GetRegularLevel() const {
    int level = 1;
    for (std::int32_t at : GameDef::REGULAR_LEVEL_COUNTS)
      if (catchedCount >= at) ++level;
    return static_cast<Json::Entity::PopLevel>(level);
  }

  bool operator==(const Guest&) const = default;
};

// The visit of the guest on one seat. A class in the stored form: a seat list
// entry may be null.
struct GuestSeta {
  std::int32_t Id = -1;
  std::int32_t Energy = 0;
  std::int32_t Pop = 0;
  std::int32_t Collection = 0;
  std::int32_t Charge = 0;
  float WaitingTime = 0;
  float StayTime = 0;
  bool IsFirstGuchiPop = true;
  std::int32_t ExitEventGuchiId = -1;
  Json::Entity::PopLevel FeelLv = Json::Entity::PopLevel::LV1;

  bool operator==(const GuestSeta&) const = default;
};

// One balloon in flight.
struct Balloon {
  std::int32_t guestId = 0;
  std::int32_t guchiId = 0;
  float totalTime = 0;  // age in seconds
  std::int32_t price = 0;
  float posX = 0;
  float posY = 0;

  bool operator==(const Balloon&) const = default;
};

// The settings switches, each recording a disabled feature. Stored as three
// separate keys, never as a collection.
struct SystemMenu {
  bool isBgmDisabled = false;
  bool isSeDisabled = false;
  bool isNotificationDisabled = false;

  bool operator==(const SystemMenu&) const = default;
};

}  // namespace Vesk::SaveData::Entity
