#include "widgets/TextFit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/TextMetrics.h"

namespace {

using engine::render::LineBreaks;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …

// A paragraph's last line shorter than this share of its width reads as left over.
constexpr float kLoneShare = 0.3f;

// Widths of each of n lines of a block centred in the box.
std::vector<float> LineWidths(const TextFitBox& box, int n, float step, float lineHeight) {
  std::vector<float> out;
  const float block = step * static_cast<float>(n - 1) + lineHeight;
  const float half = box.height / 2;
  for (int i = 0; i < n; ++i) {
    const float top = -block / 2 + step * static_cast<float>(i);
    const float bottom = top + lineHeight;
    // The line's edge farthest from the middle decides how much room it has.
    const float y = (top < 0 && bottom > 0) ? 0 : std::min(half, std::max(-top, bottom));
    const float e = std::sqrt(std::max(0.0f, 1.0f - (y / half) * (y / half)));
    out.push_back(box.width * ((1 - box.roundness) + box.roundness * e));
  }
  return out;
}

struct Broken {
  std::vector<std::string> lines;
  std::vector<bool> endsParagraph;
};

// Breaks text into at most widths.size() lines, each within its width, with
// no phrase or word cut in two; nullopt when the text does not fit.
std::optional<Broken> Break(std::string_view text, const std::vector<float>& widths,
                            const engine::render::MeasureFn& measure, LineBreaks breaks) {
  Broken out;
  std::string_view rest = text;
  for (float w : widths) {
    if (rest.empty()) break;
    const auto broken = engine::render::BreakLines(rest, w, measure, breaks);
    if (broken.empty()) break;
    const auto& first = broken.front();
    const std::string_view line = rest.substr(first.begin, first.end - first.begin);
    if (first.split || measure(line) > w) return std::nullopt;
    if (broken.size() > 1) {
      const size_t next = broken[1].begin;
      out.endsParagraph.push_back(rest.substr(first.end, next - first.end).find('\n') !=
                                  std::string_view::npos);
      rest = rest.substr(next);
    } else {
      out.endsParagraph.push_back(true);
      rest = {};
    }
    out.lines.emplace_back(line);
  }
  if (!rest.empty()) return std::nullopt;
  return out;
}

// Some paragraph of two lines or more ends in a line of a word or two.
bool HasLoneLine(const Broken& b, const std::vector<float>& widths,
                 const engine::render::MeasureFn& measure) {
  for (size_t i = 1; i < b.lines.size(); ++i)
    if (b.endsParagraph[i] && !b.endsParagraph[i - 1] && !b.lines[i].empty() &&
        measure(b.lines[i]) < kLoneShare * widths[i])
      return true;
  return false;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i)
    out += (i ? "\n" : "") + engine::render::StripBreakMarks(lines[i]);
  return out;
}

// Drops the last UTF-8 character.
void PopChar(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

// The fewest lines of text at one size, balanced; nullopt when none fit.
std::optional<Broken> FitAt(std::string_view text, const TextFitBox& box, int most, float step,
                            float lh, const engine::render::MeasureFn& measure, LineBreaks breaks) {
  for (int n = 1; n <= most; ++n) {
    const std::vector<float> widths = LineWidths(box, n, step, lh);
    auto lines = Break(text, widths, measure, breaks);
    if (!lines) continue;
    // Balance: the narrowest lines that still give the same count.
    if (lines->lines.size() > 1 && (box.balance || HasLoneLine(*lines, widths, measure))) {
      float lo = 0.3f, hi = 1.0f;
      for (int k = 0; k < 12; ++k) {
        const float mid = (lo + hi) / 2;
        std::vector<float> narrower = widths;
        for (float& w : narrower) w *= mid;
        auto tried = Break(text, narrower, measure, breaks);
        if (tried && tried->lines.size() == lines->lines.size()) {
          hi = mid;
        } else {
          lo = mid;
        }
      }
      std::vector<float> narrower = widths;
      for (float& w : narrower) w *= hi;
      if (auto tried = Break(text, narrower, measure, breaks)) lines = std::move(tried);
    }
    return lines;
  }
  return std::nullopt;
}

}  // namespace

TextFitResult FitText(std::string_view text, const TextFitBox& box, float maxSize, float minSize,
                      const engine::ui::TextMetrics& metrics) {
  TextFitResult out;
  out.text = engine::render::StripBreakMarks(text);
  if (text.empty() || box.width <= 0 || box.height <= 0) return out;
  minSize = std::min(minSize, maxSize);
  for (float size = maxSize;; size = std::max(minSize, size - 1)) {
    // The break marks take no room. A fit measures the same pieces many
    // times over (balancing tries a dozen widths): each is shaped once a size.
    std::unordered_map<std::string, float> measured;
    const engine::render::MeasureFn measure = [&](std::string_view s) {
      auto [it, added] = measured.try_emplace(std::string(s), 0.0f);
      if (added) it->second = metrics.Width(engine::render::StripBreakMarks(s), size);
      return it->second;
    };
    const float step = metrics.LineStep(size) * box.lineSpacing;
    const float lh = metrics.LineHeight(size);
    const int most = lh > box.height ? 0 : 1 + static_cast<int>((box.height - lh) / step);
    auto lines = FitAt(text, box, most, step, lh, measure, LineBreaks::kPhrase);
    // At the floor a phrase may break where the script allows rather than be cut off.
    if (!lines && size <= minSize)
      lines = FitAt(text, box, most, step, lh, measure, LineBreaks::kCharacter);
    if (lines) {
      out.text = Join(lines->lines);
      out.fontSize = size;
      out.lines = static_cast<int>(lines->lines.size());
      return out;
    }
    if (size <= minSize) {
      // Cut: fill every line but the last as a greedy break would, then end
      // the last with an ellipsis.
      out.fontSize = minSize;
      if (most == 0) return out;
      const std::vector<float> widths = LineWidths(box, most, step, lh);
      std::vector<std::string> lines;
      std::string_view rest = text;
      for (int i = 0; i + 1 < most && !rest.empty(); ++i) {
        const auto broken = engine::render::BreakLines(rest, widths[static_cast<size_t>(i)],
                                                       measure, LineBreaks::kCharacter);
        if (broken.empty() || broken[0].split) break;
        lines.emplace_back(rest.substr(broken[0].begin, broken[0].end - broken[0].begin));
        rest = broken.size() > 1 ? rest.substr(broken[1].begin) : std::string_view{};
      }
      std::string last = engine::render::StripBreakMarks(rest);
      for (char& c : last)
        if (c == '\n') c = ' ';
      while (!last.empty() && measure(last + std::string(kEllipsis)) > widths.back()) PopChar(last);
      // Cut at a word's end where there is one.
      if (const size_t sp = last.rfind(' '); sp != std::string::npos && sp > last.size() / 2)
        last.resize(sp);
      while (!last.empty() && (last.back() == ' ' || last.back() == ',')) last.pop_back();
      lines.push_back(last + std::string(kEllipsis));
      out.text = Join(lines);
      out.lines = static_cast<int>(lines.size());
      out.cut = true;
      return out;
    }
  }
}
