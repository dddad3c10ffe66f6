#include "engine/render/TextLayout.h"

#include <cstdint>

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

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break around each character.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// May not start a line.
bool IsClosing(char32_t c) {
  switch (c) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
    case U'」':
    case U'』':
    case U'）':
    case U'】':
    case U'〕':
    case U'！':
    case U'？':
    case U'ー':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'っ':
    case U'ャ':
    case U'ュ':
    case U'ョ':
    case U'ッ':
    case U'…':
    case U'・':
    case U'：':
    case U'；':
    case U'〜':
    case U'～':
    case ')':
    case ']':
    case '}':
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
      return true;
    default:
      return false;
  }
}

// May not end a line.
bool IsOpening(char32_t c) {
  switch (c) {
    case U'「':
    case U'『':
    case U'（':
    case U'【':
    case U'〔':
    case '(':
    case '[':
    case '{':
      return true;
    default:
      return false;
  }
}

// Byte offsets where a line may break (the start of the piece after it).
std::vector<size_t> BreakPoints(std::string_view p) {
  std::vector<size_t> out;
  char32_t prev = 0;
  for (size_t i = 0; i < p.size();) {
    const size_t at = i;
    const char32_t c = Next(p, i);
    if (at > 0) {
      const bool afterSpace = IsSpace(prev) && !IsSpace(c);
      const bool ideo = (IsIdeographic(c) || IsIdeographic(prev)) && !IsSpace(c);
      if ((afterSpace || ideo) && !IsClosing(c) && !IsOpening(prev)) out.push_back(at);
    }
    prev = c;
  }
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
