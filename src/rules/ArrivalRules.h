#pragma once
// Who may sit down: the guests that like a food in the pot, minus those seated,
// those a seated guest will not sit with, and the completed ones that do not
// come back before the game is cleared.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/OrderedMap.h"
#include "rules/RandomSource.h"

namespace rules {

using Vesk::OrderedMap;

// The indexes of the master data and the state an arrival reads.
struct ArrivalView {
  const std::vector<std::int32_t>* guestIds = nullptr;  // every guest, master order
  const OrderedMap<std::int32_t, std::vector<std::int32_t>>* likedBy = nullptr;  // food -> guests
  const OrderedMap<std::int32_t, std::vector<std::int32_t>>* refuses = nullptr;  // guest -> guests
  const std::vector<std::int32_t>* noRevisit = nullptr;
  const std::vector<std::int32_t>* seats = nullptr;  // guest id per seat, SEAT_EXIT when free
  const std::vector<std::int32_t>* pot = nullptr;    // food ids in the pot
  bool gameClear = false;
};

// The guests that may arrive now, in master order.
std::vector<std::int32_t> ArrivalCandidates(const ArrivalView& view);
// One of them drawn uniformly, or none.
std::optional<std::int32_t> DrawArrival(const ArrivalView& view, RandomSource& random);
// The free seats' indexes, left to right.
std::vector<int> FreeSeats(const std::vector<std::int32_t>& seats);

}  // namespace rules
