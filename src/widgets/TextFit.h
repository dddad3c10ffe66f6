#pragma once
// Fits a text into a shape's text box: the largest font size from maxSize
// down to minSize at which the whole text fits, with the line breaks chosen
// here (so the renderer does not wrap again). Lines break only where the
// script allows, Japanese between phrases (see BreakLines), falling back to
// breaks between characters only at minSize; they are balanced so the last
// one is not left with a lone word or phrase when the same number of lines
// allows better; at minSize a text that still does not fit is cut with an
// ellipsis. The translator's break marks are honoured and never drawn.
// Lines are centred in the box; in a round box (an ellipse inscribed in it)
// the lines near the top and bottom are shorter.

#include <string>
#include <string_view>

namespace engine::ui {
class TextMetrics;
}

struct TextFitBox {
  float width = 0, height = 0;  // layout units
  float roundness = 0;          // 0: rectangle, 1: the ellipse inside the rectangle
  float lineSpacing = 1;        // as the label's
  // Even out all lines (centred text); otherwise only a paragraph's lone
  // last line is evened out.
  bool balance = true;
};

struct TextFitResult {
  std::string text;  // with "\n" between its lines
  float fontSize = 0;
  int lines = 0;
  bool cut = false;  // ended with an ellipsis
};

TextFitResult FitText(std::string_view text, const TextFitBox& box, float maxSize, float minSize,
                      const engine::ui::TextMetrics& metrics);
