#pragma once
// A seated guest's rules: the grumble schedule and draw, energy, familiarity
// and the decision to leave. Plain functions over the visit's record.

#include <cstdint>
#include <vector>

#include "data/OrderedMap.h"
#include "data/entity/SaveEntity.h"
#include "data/master/MasterEntity.h"
#include "rules/RandomSource.h"

namespace rules {

using Vesk::OrderedMap;

using Vesk::SaveData::Entity::GuestSeta;
// guest id -> its grumbles caught so far
using CaughtGuchies =
    OrderedMap<std::int32_t, OrderedMap<std::int32_t, Vesk::SaveData::Entity::Guchi>>;
using MasterGuchies = OrderedMap<std::int32_t, OrderedMap<std::int32_t, Vesk::Json::Entity::Guchi>>;
using MasterExitEvents =
    OrderedMap<std::int32_t, OrderedMap<std::int32_t, Vesk::Json::Entity::ExitEvent>>;

// The grumble interval: before the first grumble of a visit and after it,
// seconds at DebugSpeed 1.
inline constexpr float FIRST_GUCHI_INTERVAL = 7.0f;
inline constexpr float GUCHI_INTERVAL = 27.0f;
// Grumbles per familiarity level within a visit.
inline constexpr std::int32_t GUCHI_PER_FEEL_LEVEL = 10;
// Energy at arrival: ENERGY_PER_LEVEL per regular level above LV1, plus a
// uniform draw below ENERGY_SPREAD (at least 1 in all).
inline constexpr std::int32_t ENERGY_PER_LEVEL = 10;
inline constexpr std::int32_t ENERGY_SPREAD = 10;

// Seconds a guest waits for its next grumble at this debug speed.
float GuchiInterval(bool firstOfVisit, float debugSpeed);
// The energy of a visit for the guest's regular level (1..4).
std::int32_t ArrivalEnergy(int regularLevel, RandomSource& random);
// The familiarity after pop grumbles of a visit: it rises to the level they
// reach only when the guest's regular level has reached it too, else stays at
// current (it is asked after every grumble, so it climbs a level at a time).
int FeelLevelFor(std::int32_t pop, int regularLevel, int current);

// The counter as a guest's grumble cycle sees it.
struct GuchiRoom {
  float stayTimeMax = 0;  // the visit's length at this debug speed
  int balloons = 0;       // balloons on the counter, every guest's
  float pot = 0;          // the pot's served-food seconds this grumble sees
  bool fever = false;
  bool waitingEvent = false;  // the guest waits while another guest's scene runs
};
bool IsTimeUp(const GuestSeta& seat, float stayTimeMax);
// An ordinary grumble may be created: time left, room on the counter, food, energy.
bool CanCreateGuchi(const GuestSeta& seat, const GuchiRoom& room);
// The guest grumbles now: its interval has passed and CanCreateGuchi, or a
// fever lets it grumble regardless, up to the fever's balloon limit.
bool IsAddGuchi(const GuestSeta& seat, float interval, const GuchiRoom& room);

// The guest's own balloons on the counter, and how many of them carry parting words.
struct OwnBalloons {
  int own = 0;
  int special = 0;
};
// The stay, the pot or the energy is used up and no ordinary balloon of this
// guest is left in the air.
bool DecidesToLeave(const GuestSeta& seat, bool timeUp, float pot, OwnBalloons balloons);

// The grumbles the guest may draw now, in master-data order: allowed at its
// familiarity level, their prerequisite caught (by it or the guest named), and
// at most one set of parting words a visit.
std::vector<std::int32_t> DrawableGuchiIds(const GuestSeta& seat, const CaughtGuchies& caught,
                                           const MasterGuchies& guchies,
                                           const MasterExitEvents& exitEvents);

}  // namespace rules
