#pragma once
// Line breaking for the text renderer, apart from any font so it can be
// tested alone. Breaks where ICU's line break rules allow, in their strict
// form (after spaces; never before closing marks, small kana or ー, nor after
// opening brackets; never inside a Latin word). Japanese breaks between
// phrases (ICU's phrase breaking, バンを|譲る), or, by choice, between any two
// characters the strict rules allow. A translator's zero-width space (U+200B)
// adds a break opportunity and a word joiner (U+2060) forbids one; neither is
// drawn (see StripBreakMarks). A piece wider than the line is cut between
// characters, and the line says so.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct TextLine {
  size_t begin = 0, end = 0;  // byte range of the text, trailing spaces dropped
  bool split = false;         // ends inside a phrase or word that did not fit whole
};

enum class LineBreaks {
  kPhrase,     // Japanese between phrases
  kCharacter,  // Japanese between characters
};

// Width of a piece of text, in whatever unit maxWidth is in.
using MeasureFn = std::function<float(std::string_view)>;

// maxWidth <= 0: no wrapping, only the text's own line breaks.
std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure,
                                 LineBreaks breaks = LineBreaks::kPhrase);

// text without the break marks (U+200B, U+2060), which are never drawn.
std::string StripBreakMarks(std::string_view text);

}  // namespace engine::render
