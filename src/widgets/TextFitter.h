#pragma once
// Keeps the Text on its object fitted to the object's rectangle (see
// FitText): whenever the text, the rectangle or the measure changes, the
// label takes the fitted lines and size, at the end of the frame's updates,
// so the frame is drawn fitted. Without a measure (headless) the label is
// left as it is.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {
class Text;
}

class TextFitter : public engine::Component {
 public:
  float maxSize = 20;
  float minSize = 14;
  float roundness = 0;  // see TextFitBox
  bool balance = true;  // see TextFitBox

  // Fits now rather than at the next frame.
  void Refit();
  // The text as it was given, before the fit.
  const std::string& source() const { return source_; }
  // The last fit ended the text with an ellipsis.
  bool cut() const { return cut_; }
  // text is what the last fit made (not a text set since).
  bool showsFit(const std::string& text) const { return any_ && text == fitted_; }

 protected:
  void LateLayout() override { Refit(); }

 private:
  engine::Ref<engine::ui::Text> label_;  // the object's first live Text, once found
  std::string source_;
  std::string fitted_;
  engine::Vec2 fittedBox_;
  const void* fittedWith_ = nullptr;
  bool any_ = false;
  bool cut_ = false;
};

// The label's text as it was given: before the fit that broke it into lines.
std::string WrittenText(const engine::ui::Text& label);
