// One face per style serves every size: each size must draw and measure as
// a font opened at that size alone would, whatever sizes came before it.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Fonts.h"

namespace {

using engine::render::Fonts;

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    if (!Fonts().file()) GTEST_SKIP() << "no font with Latin and Japanese is installed";
  }
  void TearDown() override { TTF_Quit(); }
};

// What a font shows of a text: its metrics, its measure and its glyphs' coverage.
struct Drawn {
  int height = 0, lineSkip = 0, width = 0, measuredHeight = 0;
  int w = 0, h = 0;
  std::vector<Uint8> alpha;
  bool operator==(const Drawn&) const = default;
};

Drawn Draw(TTF_Font* font, const char* text) {
  Drawn d;
  d.height = TTF_FontHeight(font);
  d.lineSkip = TTF_FontLineSkip(font);
  TTF_SizeUTF8(font, text, &d.width, &d.measuredHeight);
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
  if (!s) return d;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return d;
  d.w = argb->w;
  d.h = argb->h;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) d.alpha.push_back(static_cast<Uint8>(row[x] >> 24));
  }
  SDL_FreeSurface(argb);
  return d;
}

TEST_F(FontsTest, EverySizeOfASharedFaceDrawsAsAFontOpenedAtThatSize) {
  struct Case {
    int pixelSize;
    bool bold;
    const char* text;
  };
  // Up and down, back to sizes already used, both styles interleaved.
  const Case cases[] = {
      {40, false, "お代は 120 円"}, {24, false, "gjpq Wy"},      {40, true, "大根 たまご"},
      {13, false, "お代は 120 円"}, {40, false, "gjpq Wy"},      {13, true, "ちくわ ok"},
      {61, false, "はんぺん AV"},   {24, true, "お代は 120 円"}, {24, false, "gjpq Wy"},
  };
  Fonts shared;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixelSize << " px" << (c.bold ? " bold " : " ") << c.text);
    TTF_Font* font = shared.Get(c.pixelSize, c.bold);
    ASSERT_TRUE(font);
    const Drawn got = Draw(font, c.text);
    Fonts alone;  // opens its faces at this size first
    TTF_Font* fresh = alone.Get(c.pixelSize, c.bold);
    ASSERT_TRUE(fresh);
    const Drawn want = Draw(fresh, c.text);
    ASSERT_FALSE(want.alpha.empty());
    EXPECT_EQ(got, want);
  }
}

}  // namespace
