/*
 * Checks JSON values against the ranges of the stored primitives and reads a record's fields by
 * name. The JsonRecord constructor settles the shape first, so its getters can look up an expected
 * field without testing for it. Each getter hands the value and its dotted path to a free
 * function, and refusals go through Reject with that path.
 */
#include "data/entity/JsonRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/nrbf/MemberReader.h"

namespace Vesk::SaveData {

void Reject(const std::string& where, const std::string& reason) {
  throw std::invalid_argument(where + ": " + reason);
}

// The shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
double JsonFloat(float value) {
  // The shortest text of a float fits well within 32 characters. Going through text matters
  // because a plain widening would show 0.1f as 0.10000000149011612.
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  double result = 0;
  std::from_chars(text.data(), written.ptr, result);
  return result;
}

std::int32_t JsonInt32(const JsonValue& json, const std::string& where) {
  if (!json.is_number_integer()) Reject(where, "expected an integer");
  // The JSON library keeps parsed non-negative integers as unsigned 64-bit. Read as signed,
  // 18446744073709551615 would turn into -1 and pass the range check.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
      Reject(where, "out of Int32 range");
    }
    return static_cast<std::int32_t>(value);
  }
  const auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    Reject(where, "out of Int32 range");
  }
  return static_cast<std::int32_t>(value);
}

float JsonSingle(const JsonValue& json, const std::string& where) {
  if (!json.is_number()) Reject(where, "expected a number");
  const auto value = json.get<double>();
  // Up to half a step past the largest float still rounds to it (the shortest
  // text of FLT_MAX reads back a little above it).
  constexpr double kLimit = 0x1.ffffffp127;
  // The limit itself is a tie that rounds to infinity, hence >= and not >.
  if (!std::isfinite(value) || std::fabs(value) >= kLimit) Reject(where, "out of Single range");
  return static_cast<float>(value);
}

bool JsonBoolean(const JsonValue& json, const std::string& where) {
  if (!json.is_boolean()) Reject(where, "expected true or false");
  return json.get<bool>();
}

JsonRecord::JsonRecord(const JsonValue& json, std::string where,
                       std::span<const std::string_view> fields)
    : json_(json), where_(std::move(where)) {
  if (!json.is_object()) Reject(where_, "expected an object");
  for (const auto& item : json.items()) {
    if (std::find(fields.begin(), fields.end(), item.key()) == fields.end()) {
      Reject(where_, "unknown field " + nrbf::Quote(item.key()));
    }
  }
  // With unknown names refused above, this second pass makes the set of names exact; their order
  // in the JSON does not matter.
  for (const std::string_view field : fields) {
    if (!json.contains(std::string(field))) Reject(where_, "missing field " + std::string(field));
  }
}

std::string JsonRecord::Path(std::string_view field) const {
  return where_ + "." + std::string(field);
}

std::int32_t JsonRecord::Int32(std::string_view field) const {
  return JsonInt32(json_.at(std::string(field)), Path(field));
}

float JsonRecord::Single(std::string_view field) const {
  return JsonSingle(json_.at(std::string(field)), Path(field));
}

bool JsonRecord::Boolean(std::string_view field) const {
  return JsonBoolean(json_.at(std::string(field)), Path(field));
}

Json::Entity::PopLevel JsonRecord::Level(std::string_view field) const {
  // Int32 runs first, so 2.5 is refused as a non-integer and 5 as a level.
  const std::optional<Json::Entity::PopLevel> level = Json::Entity::PopLevelFrom(Int32(field));
  if (!level) Reject(Path(field), "level is not 1 to 4");
  return *level;
}

}  // namespace Vesk::SaveData
