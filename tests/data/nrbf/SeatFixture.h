#pragma once
// A seat record for the stored-form tests and benchmarks.

#include <cstdint>

#include "data/entity/SaveEntity.h"

namespace nrbf_fixture {

// A visit in progress: every field away from its default, so a field that is
// dropped, swapped or misread shows.
inline Vesk::SaveData::Entity::GuestSeta VisitInProgress(
    std::int32_t id, Vesk::Json::Entity::PopLevel level = Vesk::Json::Entity::PopLevel::LV2) {
  return {.Id = id,
          .Energy = 12,
          .Pop = 9,
          .Collection = 7,
          .Charge = 1450,
          .WaitingTime = 3.75f,
          .StayTime = 10799.9f,
          .IsFirstGuchiPop = false,
          .ExitEventGuchiId = 21,
          .FeelLv = level};
}

}  // namespace nrbf_fixture
