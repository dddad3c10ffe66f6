#include "widgets/TextFitter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "widgets/TextFit.h"

namespace {

// What decides a fit. A balloon's grumble is fitted anew each time it flies
// and each time it is restored: the same few texts in the same few boxes.
struct FitKey {
  std::uint64_t metrics;
  float width, height, roundness, lineSpacing, maxSize, minSize;
  bool balance;
  std::string text;
  bool operator==(const FitKey&) const = default;
};

struct FitKeyHash {
  size_t operator()(const FitKey& k) const {
    size_t h = std::hash<std::string>()(k.text);
    for (float f : {k.width, k.height, k.roundness, k.lineSpacing, k.maxSize, k.minSize})
      h = h * 31 + std::hash<float>()(f);
    return (h * 31 + std::hash<std::uint64_t>()(k.metrics)) * 2 + (k.balance ? 1 : 0);
  }
};

// Enough for every shipped text in a few boxes; past it the cache starts over.
constexpr size_t kMostFits = 2048;

const TextFitResult& CachedFit(const std::string& text, const TextFitBox& box, float maxSize,
                               float minSize, const engine::ui::TextMetrics& metrics) {
  static thread_local std::unordered_map<FitKey, TextFitResult, FitKeyHash> fits;
  FitKey key{metrics.serial(), box.width, box.height,  box.roundness, box.lineSpacing,
             maxSize,          minSize,   box.balance, text};
  if (auto it = fits.find(key); it != fits.end()) return it->second;
  if (fits.size() >= kMostFits) fits.clear();
  return fits.emplace(std::move(key), FitText(text, box, maxSize, minSize, metrics)).first->second;
}

}  // namespace

void TextFitter::Refit() {
  // Components are only ever added behind: while the one found lives, it
  // stays the first live Text, so the lookup runs once, not every frame.
  engine::ui::Text* label = label_.get();
  if (!label) label_ = label = object().GetComponent<engine::ui::Text>();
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
  const TextFitResult& r = CachedFit(source_, fitBox, maxSize, minSize, *metrics);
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
