#include "data/save/StoredValues.h"

#include <unicode/utf8.h>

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

namespace {

// The length of the UTF-8 sequence of a character at s[i]; 0 when it is none
// (ill-formed, overlong, a surrogate or past Unicode, as ICU decides).
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  if (s.size() > static_cast<std::size_t>(INT32_MAX)) return 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
  auto j = static_cast<std::int32_t>(i);
  UChar32 c;
  U8_NEXT(p, j, static_cast<std::int32_t>(s.size()), c);
  return c < 0 ? 0 : static_cast<std::size_t>(j) - i;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t len = Utf8Length(text, i);
    // A C1 control (U+0080 to U+009F) drives a terminal as an ESC sequence does.
    const bool c1 = len == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    if (c1) {
      out += "\\xc2";
      ++i;
      continue;  // the second byte, a continuation byte alone, is escaped next
    }
    if (len > 1 || (len == 1 && c >= 0x20 && c != 0x7f && c != '\\')) {
      out.append(text.substr(i, len));
      i += len;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
    ++i;
  }
  return out;
}

std::optional<std::int64_t> ParseStoredStamp(std::string_view text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (v < 0 || v > kLastStampOfTheCalendar) return std::nullopt;
  return v;
}

}  // namespace Vesk::SaveData
