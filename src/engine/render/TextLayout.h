#pragma once
// Line breaking for the text renderer, apart from any font so it can be
// tested alone. Breaks where ICU's line break rules allow (after spaces,
// between Japanese characters but not before closing marks or small kana, nor
// after opening brackets; never inside a Latin word); a word wider than the
// line is cut between characters.

#include <functional>
#include <string_view>
#include <vector>

namespace engine::render {

struct TextLine {
  size_t begin = 0, end = 0;  // byte range of the text, trailing spaces dropped
};

// Width of a piece of text, in whatever unit maxWidth is in.
using MeasureFn = std::function<float(std::string_view)>;

// maxWidth <= 0: no wrapping, only the text's own line breaks.
std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure);

}  // namespace engine::render
