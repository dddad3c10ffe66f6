#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/TextMetrics.h"
#include "widgets/TextFit.h"

namespace {

// Every character is half the font size wide; lines are 1.2 sizes apart.
class Mono : public engine::ui::TextMetrics {
 public:
  float Width(std::string_view s, float size) const override {
    size_t chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    return 0.5f * size * static_cast<float>(chars);
  }
  float LineHeight(float size) const override { return 1.2f * size; }
  float LineStep(float size) const override { return 1.2f * size; }
};

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TextFitBox Box(float w, float h, float roundness = 0) {
  TextFitBox b;
  b.width = w;
  b.height = h;
  b.roundness = roundness;
  return b;
}

const Mono kMono;

}  // namespace

TEST(TextFit, TakesTheLargestSizeAtWhichTheWholeTextFits) {
  struct Case {
    const char* text;
    float width, height;
    float size;  // expected
    int lines;
  };
  const Case cases[] = {
      {"short", 100, 30, 20, 1},                        // fits as it is
      {"one two three four", 100, 20, 11, 1},           // 18 chars on one line of 100
      {"one two three four five six", 100, 60, 16, 3},  // three lines of a smaller size
  };
  for (const Case& c : cases) {
    const TextFitResult r = FitText(c.text, Box(c.width, c.height), 20, 8, kMono);
    EXPECT_FALSE(r.cut) << c.text;
    EXPECT_EQ(r.fontSize, c.size) << c.text;
    EXPECT_EQ(r.lines, c.lines) << c.text;
    for (const std::string& l : Lines(r.text)) EXPECT_LE(kMono.Width(l, r.fontSize), c.width) << l;
  }
}

TEST(TextFit, BalancesLinesRatherThanLeavingOneWordAlone) {
  // Greedy at this width: "aaaa bbbb cccc" / "dd".
  const TextFitResult r = FitText("aaaa bbbb cccc dd", Box(70, 24), 10, 10, kMono);
  ASSERT_EQ(r.lines, 2);
  const auto lines = Lines(r.text);
  EXPECT_EQ(lines[0], "aaaa bbbb");
  EXPECT_EQ(lines[1], "cccc dd");
}

TEST(TextFit, AtTheFloorCutsWithAnEllipsisAndNeverSplitsAWord) {
  const TextFitResult r =
      FitText("a sentence that goes on far too long for so small a box", Box(60, 24), 10, 8, kMono);
  EXPECT_TRUE(r.cut);
  EXPECT_EQ(r.fontSize, 8);
  const auto lines = Lines(r.text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "a sentence that");
  EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "\xE2\x80\xA6");
  for (const std::string& l : lines) EXPECT_LE(kMono.Width(l, 8), 60) << l;

  // A single word wider than the box is not broken in two: it is cut.
  const TextFitResult word = FitText("extraordinarily", Box(40, 30), 10, 8, kMono);
  EXPECT_TRUE(word.cut);
  EXPECT_EQ(Lines(word.text).size(), 1u);
}

TEST(TextFit, RoundBoxShortensTheLinesAwayFromTheMiddle) {
  const char* text = "one two three four five six seven eight nine";
  const TextFitResult square = FitText(text, Box(120, 60, 0), 12, 12, kMono);
  const TextFitResult round = FitText(text, Box(120, 60, 1), 12, 12, kMono);
  ASSERT_FALSE(square.cut);
  const auto lines = Lines(round.text);
  ASSERT_GE(lines.size(), 3u);
  // The first and last lines of an oval have less room than its middle one.
  EXPECT_LT(kMono.Width(lines.front(), 12), 120 * 0.9f);
  EXPECT_LT(kMono.Width(lines.back(), 12), 120 * 0.9f);
}
