#include "widgets/TextFitter.h"

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "widgets/TextFit.h"

void TextFitter::Refit() {
  auto* label = object().GetComponent<engine::ui::Text>();
  const engine::ui::TextMetrics* metrics = engine::ui::TextMetrics::Current();
  if (!label || !metrics) return;
  const engine::Vec2 box = transform().size;
  const bool newText = !any_ || label->text != fitted_;
  if (!newText && box.x == fittedBox_.x && box.y == fittedBox_.y && fittedWith_ == metrics) return;
  if (newText) source_ = label->text;
  TextFitBox fitBox;
  fitBox.width = box.x;
  fitBox.height = box.y;
  fitBox.roundness = roundness;
  fitBox.balance = balance;
  fitBox.lineSpacing = label->lineSpacing;
  const TextFitResult r = FitText(source_, fitBox, maxSize, minSize, *metrics);
  label->text = r.text;
  cut_ = r.cut;
  if (r.fontSize > 0) label->fontSize = r.fontSize;
  // The breaks are ours: the renderer only stacks the lines.
  label->horizontalOverflow = engine::ui::Text::HorizontalOverflow::kOverflow;
  fitted_ = label->text;
  fittedBox_ = box;
  fittedWith_ = metrics;
  any_ = true;
}

std::string WrittenText(const engine::ui::Text& label) {
  const auto* fit = label.object().GetComponent<TextFitter>();
  return fit && fit->showsFit(label.text) ? fit->source() : label.text;
}
