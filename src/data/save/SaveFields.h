#pragma once
// The save keys in the order Save writes them: each key's stored type, what a
// value must keep to be readable, and the save-state field it holds. Load,
// Save, the store check, the export and the import all walk this one table.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "data/OrderedMap.h"
#include "data/entity/SaveEntity.h"
#include "data/entity/StoredCollections.h"
#include "engine/PreferenceStore.h"

namespace Vesk::SaveData {

class SaveManager;

enum class StoredType {
  kInt,         // store int, any 32-bit value
  kFloat,       // store float, a finite Single
  kBool,        // store string "True"/"False" (any case, white space around)
  kStamp,       // store string, decimal wall-clock ticks within the calendar
  kCollection,  // store string, Base64 of an MS-NRBF message
};

enum class SaveScope {
  kVersion,   // written with SAVE_VERSION; its presence alone means a save exists
  kState,     // written by every save, read by Load
  kPerGuest,  // the key followed by a guest id: one per Guchies entry, read per character
  kScene,     // written when the scene is collected; read by the seat restore
};

// Ids a stored value names (checked against the master data by CheckState).
enum class StoredIds { kNone, kFoods, kSeatGuests };

struct SaveField {
  // The field of the save state: a reference to it, by its C++ type.
  using Member = std::variant<std::monostate, bool& (*)(SaveManager&),
                              std::int32_t& (*)(SaveManager&), float& (*)(SaveManager&),
                              std::int64_t& (*)(SaveManager&), IntList& (*)(SaveManager&),
                              OrderedMap<std::int32_t, Entity::Guest>& (*)(SaveManager&)>;

  const char* key;  // for kPerGuest, the prefix
  SaveScope scope;
  StoredType type;
  CollectionType collection = CollectionType::ListInt;  // kCollection only
  std::size_t length = 0;                               // a list's required length; 0: any
  StoredIds ids = StoredIds::kNone;
  bool absentBool = false;      // a boolean's value when its key is absent
  const char* field = nullptr;  // the save state's field by name ("Money"); null for none
  Member member{};
};

// Every save key, in Save's order.
std::span<const SaveField> SaveFields();

// The entry of a stored key; a grumble key needs a decimal guest id after its
// prefix. Null for keys the save does not own.
const SaveField* FindSaveField(std::string_view key);

// The entry of a save-state field by its name, as the debug tools name it.
const SaveField* FindSaveFieldNamed(std::string_view field);

// Why the game cannot read this value under this key; empty when it can.
std::string ValueProblem(const SaveField& field, const engine::PreferenceStore::Value& value);
// As above for any stored key (keys the save does not own are always readable).
std::string ValueProblem(std::string_view key, const engine::PreferenceStore::Value& value);

}  // namespace Vesk::SaveData
