#pragma once
// The save records as the save tools' JSON: an object of the record's fields
// in stored order, floats as their shortest decimal, a level as its number.
// Reading wants exactly the record's fields and throws std::invalid_argument
// naming the path of the offending value ("[2].posX: out of Single range").

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/entity/SaveEntity.h"

namespace Vesk::SaveData {

using JsonValue = nlohmann::ordered_json;

[[noreturn]] void Reject(const std::string& where, const std::string& reason);

// The shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
double JsonFloat(float value);

// A JSON value as a stored primitive: an integer in Int32 range, a finite
// number in Single range, true or false.
std::int32_t JsonInt32(const JsonValue& json, const std::string& where);
float JsonSingle(const JsonValue& json, const std::string& where);
bool JsonBoolean(const JsonValue& json, const std::string& where);

// An object with exactly the given fields, read field by field. Holds a
// reference to json.
class JsonRecord {
 public:
  // Refuses a non-object, an unknown field and a missing one.
  JsonRecord(const JsonValue& json, std::string where, std::span<const std::string_view> fields);

  std::string Path(std::string_view field) const;
  std::int32_t Int32(std::string_view field) const;
  float Single(std::string_view field) const;
  bool Boolean(std::string_view field) const;
  // An Int32 that is a level, 1..4.
  Json::Entity::PopLevel Level(std::string_view field) const;

 private:
  const JsonValue& json_;
  std::string where_;
};

template <class Record>
JsonValue RecordJson(const Record& record) {
  JsonValue json = JsonValue::object();
  Entity::ForEachField<Record>([&](const auto& field) {
    using T = Entity::FieldType<decltype(field)>;
    const T& value = record.*field.member;
    JsonValue& item = json[std::string(field.name)];
    if constexpr (std::is_same_v<T, float>) {
      item = JsonFloat(value);
    } else if constexpr (std::is_same_v<T, Json::Entity::PopLevel>) {
      item = static_cast<std::int32_t>(value);
    } else {
      item = value;
    }
  });
  return json;
}

// where is the path of json itself, "[2]".
template <class Record>
Record RecordFromJson(const JsonValue& json, const std::string& where) {
  static constexpr auto kNames = Entity::FieldNames<Record>();
  return Entity::ReadFields<Record>(JsonRecord(json, where, kNames));
}

}  // namespace Vesk::SaveData
