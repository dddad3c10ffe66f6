/*
 * Checks when text is rendered anew and when an earlier rendering is reused, and how wrapped,
 * truncated and tightly spaced lines come out. Most tests put labels in the scene and step frames,
 * then compare the renderer's running count of renderings or the pixels drawn. The wrapping test
 * asks the cache directly, so no label keeps its entries in use.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextCacheTest : public rendertest::RenderFixture {
 protected:
  ui::Text* Label(const std::string& name, const std::string& text, Vec2 pos) {
    Object* o = Root(name);
    o->transform().localPosition = {pos.x, pos.y, 0};
    o->transform().size = {300, 80};
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->color = {1, 1, 1, 1};
    return t;
  }
  // A running total, not a count per frame: the tests expect 1, 2, 3 as changes add up.
  std::uint64_t Renders() const { return renderer->texts().renders(); }
};

TEST_F(TextCacheTest, AFontForLatinAndJapaneseIsFound) {
  ASSERT_TRUE(renderer->fonts().file());
  EXPECT_TRUE(renderer->fonts().Get(24, false));
  EXPECT_TRUE(renderer->fonts().Get(24, true));
  // Another family can be chosen; a font file path works as well.
  const auto file = renderer->fonts().file()->path;
  // The path was copied above, so the next check compares against the value from before this call.
  EXPECT_TRUE(renderer->fonts().SetFamily(file));
  EXPECT_EQ(renderer->fonts().file()->path, file);
}

TEST_F(TextCacheTest, UnchangedTextIsRenderedOnceAndColourCostsNothing) {
  ui::Text* t = Label("label", "お代は 120 円", {0, 0});
  Frames(5);
  EXPECT_EQ(Renders(), 1u);
  EXPECT_EQ(renderer->lastFrame().texts, 1);

  t->color = {1, 0.2f, 0.2f, 0.5f};  // a tint, not a new rendering
  t->transform().localPosition.x = 40;
  Frames(3);
  EXPECT_EQ(Renders(), 1u);

  t->text = "お代は 130 円";
  Frames(3);
  EXPECT_EQ(Renders(), 2u);
  t->fontSize = 40;  // shape changes render again
  Frames(1);
  EXPECT_EQ(Renders(), 3u);

  // Another label with the same text and shape shares the rendering.
  Label("twin", "お代は 130 円", {0, -200})->fontSize = 40;
  // Two texts are drawn but the total stays at 3, so the twin added no rendering of its own.
  Frames(2);
  EXPECT_EQ(Renders(), 3u);
  EXPECT_EQ(renderer->lastFrame().texts, 2);
}

TEST_F(TextCacheTest, WrappedTextGrowsDownAndUnusedTextsAreReleased) {
  render::TextCache& cache = renderer->texts();
  render::TextShape one{24, false, 0, 0, 1, 0};
  render::TextShape wrapped = one;
  wrapped.wrapWidth = 120;
  const std::string text = "a line of words that cannot fit in a narrow box";
  const auto& single = cache.Get(text, one);
  // Sizes are copied out now, so the checks below don't depend on this reference outliving the
  // next Get.
  const int singleH = single.height, singleW = single.width;
  const auto& many = cache.Get(text, wrapped);
  EXPECT_LE(many.width, 120);
  EXPECT_GE(many.height, 3 * singleH);
  EXPECT_GT(singleW, 120);
  // Truncated to whole lines that fit.
  render::TextShape truncated = wrapped;
  truncated.maxHeight = singleH * 2;
  EXPECT_LE(cache.Get(text, truncated).height, singleH * 2);

  cache.keepFrames = 2;
  // Four frames end with no Get between them, more than the two that entries are kept, so all
  // three shapes are dropped.
  for (int i = 0; i < 4; ++i) cache.EndFrame();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace

namespace {
// Counts pixels whose red is above 128. White text on black has equal channels, so red alone will
// do, and the fainter edge pixels are left out.
int LitPixels(const engine::render::RgbImage& img) {
  int n = 0;
  for (size_t i = 0; i < img.pixels.size(); i += 3) n += img.pixels[i] > 128;
  return n;
}
}  // namespace

TEST_F(TextCacheTest, LinesSetCloserThanTheirHeightKeepTheDescendersAbove) {
  // Two lines of descenders: set tight, the second line must not wipe the
  // tails of the first.
  ui::Text* t = Label("tight", "gjpq\ngjpq", {0, 0});
  t->fontSize = 40;
  t->transform().size = {300, 200};
  t->lineSpacing = 1;
  Draw();
  const int apart = LitPixels(frame);
  t->lineSpacing = 0.7f;
  Draw();
  EXPECT_GT(apart, 0);
  // The tolerance is a twentieth, by integer division: 1000 lit pixels allow 50 either way. Wiped
  // tails would cost more.
  EXPECT_NEAR(LitPixels(frame), apart, apart / 20);
}
