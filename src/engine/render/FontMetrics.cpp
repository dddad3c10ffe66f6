/*
 * Measures text through the shared Fonts in pixels, then divides by kPixelsPerUnit to return
 * layout units. When no font opens, widths are 0 and both line measures fall back to the font size
 * itself.
 */
#include "engine/render/FontMetrics.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string>

#include "engine/render/Fonts.h"

namespace engine::render {

namespace {
int Pixels(float fontSize) {
  // Size 12.3 becomes 24.6, rounded to 25. The minimum of 1 matters because Get refuses sizes of 0
  // or less.
  return std::max(1, static_cast<int>(std::lround(fontSize * FontMetrics::kPixelsPerUnit)));
}
}  // namespace

bool FontMetrics::usable() const {
  return fonts_.Get(Pixels(20), false) != nullptr;
}

float FontMetrics::Width(std::string_view line, float fontSize) const {
  TTF_Font* f = fonts_.Get(Pixels(fontSize), false);
  if (!f || line.empty()) return 0;
  // SDL_ttf needs a terminated string, which a view does not promise.
  const std::string s(line);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  return static_cast<float>(w) / kPixelsPerUnit;
}

float FontMetrics::LineHeight(float fontSize) const {
  TTF_Font* f = fonts_.Get(Pixels(fontSize), false);
  return f ? static_cast<float>(TTF_FontHeight(f)) / kPixelsPerUnit : fontSize;
}

float FontMetrics::LineStep(float fontSize) const {
  TTF_Font* f = fonts_.Get(Pixels(fontSize), false);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) / kPixelsPerUnit : fontSize;
}

}  // namespace engine::render
