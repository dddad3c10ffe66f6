#include "widgets/TextFit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/TextMetrics.h"

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // …

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A break from end to next (the next line's start) falls inside a Latin word.
bool SplitsWord(std::string_view text, size_t end, size_t next) {
  return end == next && next > 0 && next < text.size() && IsAsciiLetter(text[next - 1]) &&
         IsAsciiLetter(text[next]);
}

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

// Breaks text into at most widths.size() lines, each within its width, with
// no word cut in two; nullopt when the text does not fit.
std::optional<std::vector<std::string>> Break(std::string_view text,
                                              const std::vector<float>& widths,
                                              const engine::render::MeasureFn& measure) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  for (float w : widths) {
    if (rest.empty()) break;
    const auto broken = engine::render::BreakLines(rest, w, measure);
    if (broken.empty()) break;
    const auto& first = broken.front();
    const std::string_view line = rest.substr(first.begin, first.end - first.begin);
    if (measure(line) > w) return std::nullopt;
    if (broken.size() > 1) {
      const size_t next = broken[1].begin;
      // A Latin word split between two lines does not count as fitting.
      if (SplitsWord(rest, first.end, next)) return std::nullopt;
      rest = rest.substr(next);
    } else {
      rest = {};
    }
    lines.emplace_back(line);
  }
  if (!rest.empty()) return std::nullopt;
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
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

}  // namespace

TextFitResult FitText(std::string_view text, const TextFitBox& box, float maxSize, float minSize,
                      const engine::ui::TextMetrics& metrics) {
  TextFitResult out;
  out.text = std::string(text);
  if (text.empty() || box.width <= 0 || box.height <= 0) return out;
  minSize = std::min(minSize, maxSize);
  for (float size = maxSize;; size = std::max(minSize, size - 1)) {
    const engine::render::MeasureFn measure = [&](std::string_view s) {
      return metrics.Width(s, size);
    };
    const float step = metrics.LineStep(size) * box.lineSpacing;
    const float lh = metrics.LineHeight(size);
    const int most = lh > box.height ? 0 : 1 + static_cast<int>((box.height - lh) / step);
    for (int n = 1; n <= most; ++n) {
      const std::vector<float> widths = LineWidths(box, n, step, lh);
      auto lines = Break(text, widths, measure);
      if (!lines) continue;
      // Balance: the narrowest lines that still give the same count.
      if (lines->size() > 1) {
        float lo = 0.3f, hi = 1.0f;
        for (int k = 0; k < 12; ++k) {
          const float mid = (lo + hi) / 2;
          std::vector<float> narrower = widths;
          for (float& w : narrower) w *= mid;
          auto tried = Break(text, narrower, measure);
          if (tried && tried->size() == lines->size()) {
            hi = mid;
          } else {
            lo = mid;
          }
        }
        std::vector<float> narrower = widths;
        for (float& w : narrower) w *= hi;
        if (auto tried = Break(text, narrower, measure)) lines = std::move(tried);
      }
      out.text = Join(*lines);
      out.fontSize = size;
      out.lines = static_cast<int>(lines->size());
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
        const auto broken =
            engine::render::BreakLines(rest, widths[static_cast<size_t>(i)], measure);
        if (broken.empty()) break;
        if (broken.size() > 1 && SplitsWord(rest, broken[0].end, broken[1].begin)) break;
        lines.emplace_back(rest.substr(broken[0].begin, broken[0].end - broken[0].begin));
        rest = broken.size() > 1 ? rest.substr(broken[1].begin) : std::string_view{};
      }
      std::string last(rest);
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
