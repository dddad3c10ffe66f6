#pragma once
// The whole preference store as JSON, for players' bug reports and for
// setting up cases: every key with its type and value, the stored
// collections decoded.
//
//   {"format": "yatai-store", "version": 1,
//    "keys": {"PREF_KEY_MONEY": {"type": "int", "value": 120},
//             "PREF_KEY_SERVED_FOOD_IDS": {"type": "list-int", "value": [1, 2, 3]},
//             "PREF_KEY_IS_BGM": {"type": "string", "value": "False"}}}
//
// A collection that does not decode is exported as its raw string with an
// "error" member, so nothing is lost. A row that holds no value at all (see
// PreferenceStore::UnreadableRow) is listed as {"type": "unreadable", "error": ...}.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/entity/StoredCollections.h"
#include "engine/PreferenceStore.h"

namespace Vesk::Json {
struct MasterData;
}

namespace Vesk::SaveData {

// The collection type a save key holds, if it holds one.
std::optional<CollectionType> CollectionTypeOfKey(const std::string& key);

nlohmann::ordered_json ExportStore(const engine::PreferenceStore& store);

// Validates an export completely; throws std::invalid_argument naming the
// key and the fault. Each save key takes only its own stored type and values
// the game can read; with master data, only what CheckState accepts (ids it
// has, the counter's limits), naming the entry. Collections are encoded back
// to their stored text.
std::vector<engine::PreferenceStore::Entry> ParseExport(const nlohmann::ordered_json& doc,
                                                        const Json::MasterData* master = nullptr);

struct UndecodableKey {
  std::string key;
  std::string reason;
};
// Every key whose value the game could not read; with master data, also
// every record the game's load would drop (reason "entry 3: ...").
std::vector<UndecodableKey> CheckStore(const engine::PreferenceStore& store,
                                       const Json::MasterData* master = nullptr);

}  // namespace Vesk::SaveData
