/*
 * Decides when a seated guest grumbles, what it may say and when it leaves, reading the visit's
 * record without changing it. IsAddGuchi tests the wait against an interval and relies on
 * CanCreateGuchi for ordinary grumbles.
 */
#include "rules/VisitRules.h"

#include <algorithm>

#include "data/GameDef.h"

namespace rules {

float GuchiInterval(bool firstOfVisit, float debugSpeed) {
  // At debugSpeed 2 the waits are 3.5 and 13.5 seconds; the speed must not be zero.
  return (firstOfVisit ? FIRST_GUCHI_INTERVAL : GUCHI_INTERVAL) / debugSpeed;
}

std::int32_t ArrivalEnergy(int regularLevel, RandomSource& random) {
  // Level 1 draws 0 to 9, with 0 raised to 1 below; level 3 gives 20 to 29.
  const std::int32_t energy =
      random.Range(0, ENERGY_SPREAD) + ENERGY_PER_LEVEL * (regularLevel - 1);
  return energy == 0 ? 1 : energy;
}

int FeelLevelFor(std::int32_t pop, int regularLevel, int current) {
  // Before the cap, pop 9 gives level 1 and pop 10 gives level 2.
  const int target = std::min(pop / GUCHI_PER_FEEL_LEVEL + 1, GameDef::FEEL_MAX_LV);
  if (current >= target || regularLevel < target) return current;
  return target;
}

bool IsTimeUp(const GuestSeta& seat, float stayTimeMax) {
  return seat.StayTime >= stayTimeMax;
}

bool CanCreateGuchi(const GuestSeta& seat, const GuchiRoom& room) {
  return !IsTimeUp(seat, room.stayTimeMax) && room.balloons < GameDef::GUCHI_COUNT_MAX &&
         room.pot > 0 && seat.Energy > 0;
}

bool IsAddGuchi(const GuestSeta& seat, float interval, const GuchiRoom& room) {
  if (seat.WaitingTime > interval && CanCreateGuchi(seat, room)) return true;
  // A fever skips the interval, pot and energy checks but still needs stay time. waitingEvent
  // blocks only this path.
  return room.fever && room.balloons < GameDef::GUCHI_FEVER_COUNT_MAX && !room.waitingEvent &&
         !IsTimeUp(seat, room.stayTimeMax);
}

bool DecidesToLeave(const GuestSeta& seat, bool timeUp, float pot, OwnBalloons balloons) {
  // Equal counts mean that any balloon still up carries parting words.
  const bool noneLeft = balloons.own == balloons.special;
  // The second case needs every grumble accounted for: with Pop 5, Collection 4 and one special
  // balloon, a guest out of energy leaves.
  return ((timeUp || pot <= 0) && noneLeft) ||
         (seat.Pop >= 1 && seat.Energy <= 0 && seat.Collection + balloons.special >= seat.Pop &&
          noneLeft);
}

std::vector<std::int32_t> DrawableGuchiIds(const GuestSeta& seat, const CaughtGuchies& caught,
                                           const MasterGuchies& guchies,
                                           const MasterExitEvents& exitEvents) {
  std::vector<std::int32_t> candidates;
  const auto* own = caught.Find(seat.Id);
  const auto* master = guchies.Find(seat.Id);
  if (!master) return candidates;
  for (const auto& [gid, g] : *master) {
    const bool* on = g.pop_flag.Find(seat.FeelLv);
    if (!on || !*on) continue;
    bool prereq = g.need_guchi_id <= 0;
    // A pop_character_id of -1 looks for the prerequisite among this guest's own catches; any
    // other value looks among that guest's.
    if (!prereq && g.pop_character_id == -1) prereq = own && own->ContainsKey(g.need_guchi_id);
    if (!prereq && g.pop_character_id != -1)
      if (const auto* other = caught.Find(g.pop_character_id))
        prereq = other->ContainsKey(g.need_guchi_id);
    if (!prereq) continue;
    // Once the visit has its parting words, grumbles tied to an exit event drop out while plain
    // ones stay drawable.
    if (seat.ExitEventGuchiId != -1 && exitEvents.ContainsKey(GameDef::GetExitEvent(seat.Id, gid)))
      continue;
    candidates.push_back(gid);
  }
  return candidates;
}

}  // namespace rules
