#pragma once
// One stored state checked against the master data and the counter's own
// limits: the ids each record names (foods, guests, grumbles, the parting
// words a visit waits for, the seat of a balloon's guest) and the number of
// balloons. The game's load drops what fails and starts; the store check
// lists it; the import refuses it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"

namespace Vesk::Json {
struct MasterData;
}

namespace Vesk::SaveData {

struct StateProblem {
  std::string key;
  std::string where;  // "entry 3", "key 12"; empty for the whole value
  std::string reason;
  std::string Describe() const { return key + (where.empty() ? "" : " " + where) + ": " + reason; }
};

struct CheckedState {
  std::vector<StateProblem> problems;
  // The values to store in place of the faulty ones; a value of nullopt removes the key.
  std::vector<std::pair<std::string, std::optional<std::string>>> repaired;
};

// Checks every readable save value of entries (values the game cannot read
// at all are ValueProblem's); a repaired value keeps each good record in order.
CheckedState CheckState(const std::vector<engine::PreferenceStore::Entry>& entries,
                        const Json::MasterData& master);

}  // namespace Vesk::SaveData
