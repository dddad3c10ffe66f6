#pragma once
// The plain stored values: booleans as "True"/"False" (read in any case,
// white space around allowed) and the wall-clock stamp as decimal text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Vesk::SaveData {

std::optional<bool> ParseStoredBool(std::string_view text);
std::optional<std::int64_t> ParseStoredStamp(std::string_view text);
inline const char* StoredBoolText(bool b) {
  return b ? "True" : "False";
}

}  // namespace Vesk::SaveData
