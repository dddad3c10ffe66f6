#pragma once
// The plain stored values: booleans as "True"/"False" (read in any case,
// white space around allowed) and the wall-clock stamp as decimal text, from
// the start of year 1 (0) to the last tick of year 9999.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vesk::SaveData {

inline constexpr std::int64_t kLastStampOfTheCalendar = 3'155'378'975'999'999'999;

std::optional<bool> ParseStoredBool(std::string_view text);
std::optional<std::int64_t> ParseStoredStamp(std::string_view text);
// Text safe for a terminal, the log and JSON: valid UTF-8 stays; control
// characters (C0, DEL and C1), backslashes and bytes that are not UTF-8
// become \xNN, so such text can neither forge a log line nor drive a terminal.
std::string EscapedText(std::string_view text);
inline const char* StoredBoolText(bool b) {
  return b ? "True" : "False";
}

}  // namespace Vesk::SaveData
