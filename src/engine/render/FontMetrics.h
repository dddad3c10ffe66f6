#pragma once
// TextMetrics of the UI font. Measures at twice the layout size, so a
// layout made with it holds at the screen's own scale to within a pixel.

#include "engine/ui/TextMetrics.h"

namespace engine::render {

class Fonts;

class FontMetrics : public ui::TextMetrics {
 public:
  static constexpr float kPixelsPerUnit = 2;

  explicit FontMetrics(Fonts& fonts) : fonts_(fonts) {}
  // False when no font can be opened (nothing can be measured).
  bool usable() const;

  float Width(std::string_view line, float fontSize) const override;
  float LineHeight(float fontSize) const override;
  float LineStep(float fontSize) const override;

 private:
  Fonts& fonts_;
};

}  // namespace engine::render
