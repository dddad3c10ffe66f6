#include "engine/render/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <cstdint>
#include <memory>

namespace engine::render {

namespace {

// Decodes the code point at i and advances i; bad bytes count as one character.
char32_t Next(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  if (i + static_cast<size_t>(len) > s.size()) len = 1;
  char32_t c = len == 1 ? b : (b & (0x7f >> len));
  for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  i += static_cast<size_t>(len);
  return c;
}

// Byte offsets where a line may break (the start of the piece after it), by
// the Unicode line breaking rules in their strict form, which Japanese asks
// for: no line starts with 、。」） or a small kana or ー, none ends with 「（,
// Japanese breaks between any other characters and Latin words stay whole.
std::vector<size_t> BreakPoints(std::string_view p) {
  std::vector<size_t> out;
  UErrorCode status = U_ZERO_ERROR;
  // One iterator for the thread: making one loads the rules.
  thread_local std::unique_ptr<icu::BreakIterator> lines(
      icu::BreakIterator::createLineInstance(icu::Locale("ja", "", "", "lb=strict"), status));
  if (!lines || U_FAILURE(status)) return out;
  UText* text = utext_openUTF8(nullptr, p.data(), static_cast<int64_t>(p.size()), &status);
  if (U_FAILURE(status)) return out;
  lines->setText(text, status);
  if (U_SUCCESS(status))
    // On UTF-8 text the iterator's positions are byte offsets.
    for (int32_t at = lines->next(); at != icu::BreakIterator::DONE; at = lines->next())
      if (at > 0 && static_cast<size_t>(at) < p.size()) out.push_back(static_cast<size_t>(at));
  // The iterator keeps no reference to the text past this call.
  lines->setText(icu::UnicodeString());
  utext_close(text);
  return out;
}

size_t TrimEnd(std::string_view s, size_t begin, size_t end) {
  while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  // The ideographic space is three bytes.
  while (end >= begin + 3 && s.substr(end - 3, 3) == "\xE3\x80\x80") end -= 3;
  return end;
}

void BreakParagraph(size_t base, std::string_view p, float maxWidth, const MeasureFn& measure,
                    std::vector<TextLine>& out) {
  if (maxWidth <= 0 || p.empty()) {
    out.push_back({base, base + TrimEnd(p, 0, p.size())});
    return;
  }
  std::vector<size_t> points = BreakPoints(p);
  points.push_back(p.size());
  size_t start = 0;
  while (start < p.size()) {
    size_t best = start;
    for (size_t cand : points) {
      if (cand <= start) continue;
      const size_t end = TrimEnd(p, start, cand);
      if (measure(p.substr(start, end - start)) <= maxWidth)
        best = cand;
      else
        break;
    }
    if (best == start) {
      // Nothing fits: cut the first piece between characters (at least one).
      size_t i = start;
      Next(p, i);
      size_t cut = i;
      while (i < p.size()) {
        size_t j = i;
        Next(p, j);
        if (measure(p.substr(start, j - start)) > maxWidth) break;
        cut = i = j;
      }
      best = cut;
    }
    out.push_back({base + start, base + TrimEnd(p, start, best)});
    start = best;
    // Spaces at a break belong to neither line.
    while (start < p.size() && (p[start] == ' ' || p[start] == '\t')) ++start;
  }
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure) {
  std::vector<TextLine> out;
  size_t begin = 0;
  while (true) {
    const size_t nl = text.find('\n', begin);
    const size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view p = text.substr(begin, end - begin);
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    BreakParagraph(begin, p, maxWidth, measure, out);
    if (nl == std::string_view::npos) break;
    begin = nl + 1;
  }
  return out;
}

}  // namespace engine::render
