#include "engine/render/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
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

enum class Script { kHiragana, kKatakana, kHan, kOther };

Script ScriptOf(char32_t c) {
  if (c >= 0x3041 && c <= 0x309F) return Script::kHiragana;
  if (c >= 0x30A0 && c <= 0x30FF) return Script::kKatakana;  // with ー
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005)
    return Script::kHan;  // with 々
  return Script::kOther;
}

// The byte offset where the code point ending at `at` starts.
size_t PreviousStart(std::string_view s, size_t at) {
  size_t i = at;
  while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
  return i > 0 ? i - 1 : 0;
}

// An honorific お or ご that starts a word written in kanji (お勘定, ご注文).
bool PrefixAt(std::string_view s, size_t at) {
  if (at >= s.size()) return false;
  size_t i = at;
  const char32_t c = Next(s, i);
  return (c == U'\u304A' || c == U'\u3054') && i < s.size() && ScriptOf(Next(s, i)) == Script::kHan;
}

// The phrase model leaves such a prefix at the end of the phrase before it
// (ひとつずつお|勘定): the break moves to before the prefix.
void PrefixesKept(std::string_view p, std::vector<size_t>& points) {
  for (size_t& at : points) {
    const size_t prefix = PreviousStart(p, at);
    if (at < p.size() && PrefixAt(p, prefix)) at = prefix;
  }
  std::erase(points, 0);
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

// Byte offsets where a line may break (the start of the piece after it), by
// the Unicode line breaking rules in their strict form, which Japanese asks
// for: no line starts with 、。」） or a small kana or ー, none ends with 「（,
// and Latin words stay whole; Japanese breaks between phrases or between
// characters.
std::vector<size_t> BreakPoints(std::string_view p, LineBreaks breaks) {
  std::vector<size_t> out;
  UErrorCode status = U_ZERO_ERROR;
  // One iterator per kind for the thread: making one loads the rules.
  thread_local std::unique_ptr<icu::BreakIterator> phrases(
      icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict;lw=phrase"), status));
  status = U_ZERO_ERROR;
  thread_local std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createLineInstance(icu::Locale("ja", "", "", "lb=strict"), status));
  icu::BreakIterator* lines =
      breaks == LineBreaks::kPhrase && phrases ? phrases.get() : characters.get();
  status = U_ZERO_ERROR;
  if (!lines) return out;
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
  if (breaks == LineBreaks::kPhrase) PrefixesKept(p, out);
  return out;
}

// The phrase model now and then parts a run of one script (ござ|いました,
// 下げ|たんです, 三|十八), a kanji from the kana that inflect it (冷|まされた)
// or a name from its さん: these breaks are the last resort before breaking
// between characters, so such a run moves to the next line whole when it can.
// A break before a prefix (ずつ|お勘定) stays: a word starts there.
std::vector<size_t> WithinScriptRunsKept(std::string_view p, std::vector<size_t> points) {
  std::erase_if(points, [&](size_t at) {
    if (at >= p.size() || PrefixAt(p, at)) return false;
    size_t i = PreviousStart(p, at), j = at;
    const Script a = ScriptOf(Next(p, i)), b = ScriptOf(Next(p, j));
    // An honorific goes with the name before it (田辺フミ|さん).
    return (a != Script::kOther && a == b) || (a == Script::kHan && b == Script::kHiragana) ||
           p.substr(at).starts_with("\xE3\x81\x95\xE3\x82\x93");
  });
  return points;
}

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

size_t TrimEnd(std::string_view s, size_t begin, size_t end) {
  while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  // The ideographic space is three bytes.
  while (end >= begin + 3 && s.substr(end - 3, 3) == "\xE3\x80\x80") end -= 3;
  return end;
}

void BreakParagraph(size_t base, std::string_view p, float maxWidth, const MeasureFn& measure,
                    LineBreaks breaks, std::vector<TextLine>& out) {
  if (maxWidth <= 0 || p.empty()) {
    out.push_back({base, base + TrimEnd(p, 0, p.size())});
    return;
  }
  // The break points to try, coarse to fine: for Japanese phrases with runs
  // of one script kept whole, then every phrase, then between characters.
  std::vector<std::vector<size_t>> levels;
  levels.push_back(BreakPoints(p, breaks));
  levels.back().push_back(p.size());
  if (breaks == LineBreaks::kPhrase) {
    levels.insert(levels.begin(), WithinScriptRunsKept(p, levels.front()));
    levels.push_back({});  // made when first needed
  }
  auto widest = [&](const std::vector<size_t>& at, size_t start) {
    size_t best = start;
    for (size_t cand : at) {
      if (cand <= start) continue;
      const size_t end = TrimEnd(p, start, cand);
      if (measure(p.substr(start, end - start)) <= maxWidth)
        best = cand;
      else
        break;
    }
    return best;
  };
  size_t start = 0;
  while (start < p.size()) {
    size_t best = start;
    bool split = false;
    for (size_t level = 0; level < levels.size() && best == start; ++level) {
      if (levels[level].empty()) {
        // A phrase wider than the line breaks where the strict rules allow.
        levels[level] = BreakPoints(p, LineBreaks::kCharacter);
        levels[level].push_back(p.size());
      }
      best = widest(levels[level], start);
      split = best != start && breaks == LineBreaks::kPhrase && level + 1 == levels.size();
    }
    if (best == start) {
      split = true;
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
    out.push_back({base + start, base + TrimEnd(p, start, best), split && best < p.size()});
    start = best;
    // Spaces at a break belong to neither line.
    while (start < p.size() && (p[start] == ' ' || p[start] == '\t')) ++start;
  }
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure,
                                 LineBreaks breaks) {
  std::vector<TextLine> out;
  size_t begin = 0;
  while (true) {
    const size_t nl = text.find('\n', begin);
    const size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view p = text.substr(begin, end - begin);
    if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
    BreakParagraph(begin, p, maxWidth, measure, breaks, out);
    if (nl == std::string_view::npos) break;
    begin = nl + 1;
  }
  return out;
}

std::string StripBreakMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.substr(0, 3) == kZeroWidthSpace || rest.substr(0, 3) == kWordJoiner) {
      i += 3;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace engine::render
