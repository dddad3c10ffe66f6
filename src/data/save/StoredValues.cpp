#include "data/save/StoredValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace Vesk::SaveData {

std::optional<bool> ParseStoredBool(std::string_view text) {
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && space(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && space(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string t(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "true") return true;
  if (t == "false") return false;
  return std::nullopt;
}

std::optional<std::int64_t> ParseStoredStamp(std::string_view text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (v < 0 || v > kLastStampOfTheCalendar) return std::nullopt;
  return v;
}

}  // namespace Vesk::SaveData
