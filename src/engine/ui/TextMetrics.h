#pragma once
// How wide a text is, for code that lays text out before it is drawn (text
// fitted to a shape). The renderer installs the measure of its own font;
// without one (a headless run) nothing can be measured and callers leave
// their texts as they are.

#include <cstdint>
#include <string_view>

namespace engine::ui {

class TextMetrics {
 public:
  TextMetrics();
  virtual ~TextMetrics() = default;
  // A number no other measure made in this process has: what one measured
  // may be kept under it, where an address could be reused.
  std::uint64_t serial() const { return serial_; }
  // Width of one line of text at fontSize, both in layout units.
  virtual float Width(std::string_view line, float fontSize) const = 0;
  // Height of one line, and the distance from one line's top to the next's
  // at line spacing 1, as the text renderer stacks them.
  virtual float LineHeight(float fontSize) const = 0;
  virtual float LineStep(float fontSize) const = 0;

  // The installed measure, or null.
  static const TextMetrics* Current();
  // Null uninstalls. The caller keeps it alive while installed.
  static void Install(const TextMetrics* metrics);

 private:
  std::uint64_t serial_;
};

}  // namespace engine::ui
