#pragma once
// A text label drawn inside the object's rectangle. The renderer keeps the
// rendered picture until one of the fields that shape it changes; a colour
// change costs no new rendering.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  enum class FontStyle { kNormal, kBold };
  enum class HorizontalOverflow { kWrap, kOverflow };
  enum class VerticalOverflow { kTruncate, kOverflow };

  Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

  std::string text;     // UTF-8; "\n" breaks a line
  float fontSize = 28;  // layout units, the em size
  FontStyle fontStyle = FontStyle::kNormal;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  float lineSpacing = 1;  // times the font's line height
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::kWrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::kOverflow;
};

}  // namespace engine::ui
