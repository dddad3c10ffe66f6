#pragma once
// Keeps the Text on its object fitted to the object's rectangle (see
// FitText): whenever the text, the rectangle or the measure changes, the
// label takes the fitted lines and size. Without a measure (headless) the
// label is left as it is.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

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

 protected:
  void Update() override { Refit(); }

 private:
  std::string source_;
  std::string fitted_;
  engine::Vec2 fittedBox_;
  const void* fittedWith_ = nullptr;
  bool any_ = false;
};
