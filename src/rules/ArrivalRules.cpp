/*
 * Works out which guests may arrive by starting from the full guest list and striking out the
 * excluded ones, which keeps master order. DrawArrival picks from that result, while FreeSeats
 * separately lists the empty seats. The view's pointers are dereferenced unchecked, so the caller
 * must set them all.
 */
#include "rules/ArrivalRules.h"

#include <algorithm>

#include "data/GameDef.h"

namespace rules {

namespace {
bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

std::vector<std::int32_t> ArrivalCandidates(const ArrivalView& view) {
  std::vector<std::int32_t> candidates = *view.guestIds;
  auto removeAll = [&](const std::vector<std::int32_t>& ids) {
    std::erase_if(candidates, [&](std::int32_t c) { return Contains(ids, c); });
  };
  // Refusal is read one way only: the seated guest's list counts, not the candidate's own.
  for (std::int32_t seated : *view.seats)
    if (seated != GameDef::SEAT_EXIT)
      if (const auto* refused = view.refuses->Find(seated)) removeAll(*refused);
  if (!view.gameClear) removeAll(*view.noRevisit);
  // With an empty pot no food matches, so every candidate is removed.
  std::erase_if(candidates, [&](std::int32_t c) {
    for (std::int32_t food : *view.pot)
      if (const auto* ids = view.likedBy->Find(food); ids && Contains(*ids, c)) return false;
    return true;
  });
  removeAll(*view.seats);
  return candidates;
}

std::optional<std::int32_t> DrawArrival(const ArrivalView& view, RandomSource& random) {
  const std::vector<std::int32_t> candidates = ArrivalCandidates(view);
  if (candidates.empty()) return std::nullopt;
  // Range excludes its upper bound, so the index stays valid; an empty list returned earlier
  // without using up a draw.
  return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

std::vector<int> FreeSeats(const std::vector<std::int32_t>& seats) {
  std::vector<int> free;
  for (size_t i = 0; i < seats.size(); ++i)
    if (seats[i] == GameDef::SEAT_EXIT) free.push_back(static_cast<int>(i));
  return free;
}

}  // namespace rules
