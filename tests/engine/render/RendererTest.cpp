#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>

#include "RenderFixture.h"
#include "engine/render/ScreenMapping.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::render;
using Rgb = std::array<int, 3>;

namespace {

class RendererTest : public rendertest::RenderFixture {};

// The same pictures from the engine's rasterizer and from SDL's renderer.
class BothBackends : public rendertest::RenderFixture,
                     public ::testing::WithParamInterface<Renderer::Backend> {
 protected:
  void SetUp() override {
    backend = GetParam();
    RenderFixture::SetUp();
  }
};
INSTANTIATE_TEST_SUITE_P(Renderer, BothBackends,
                         ::testing::Values(Renderer::Backend::kSoftware, Renderer::Backend::kSdl),
                         [](const auto& info) {
                           return info.param == Renderer::Backend::kSoftware ? "Software" : "Sdl";
                         });

MATCHER_P2(NearRgb, want, tolerance, "") {
  for (int i = 0; i < 3; ++i)
    if (std::abs(arg[static_cast<size_t>(i)] - want[static_cast<size_t>(i)]) > tolerance)
      return false;
  return true;
}

TEST_P(BothBackends, DrawsInTreeOrderWithGroupAlphaClipsAndSortingOrder) {
  Rect("red", {-100, 0}, {200, 200}, {1, 0, 0, 1});
  Rect("green on top", {0, 0}, {100, 100}, {0, 1, 0, 1});
  ui::Image* half = Rect("half white", {200, 0}, {100, 100}, {1, 1, 1, 1});
  half->object().AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
  Object* mask = &Rect("mask", {0, -300}, {100, 100}, {0, 0, 1, 1})->object();
  mask->AddComponent<ui::RectMask>();
  Rect("wide child", {0, 0}, {300, 50}, {1, 1, 0, 1}, mask);
  ui::Image* lifted = Rect("lifted", {-250, 300}, {100, 100}, {0, 0, 1, 1});
  lifted->object().AddComponent<ui::Canvas>()->sortingOrder = 1;
  Rect("later", {-250, 300}, {100, 100}, {1, 0, 1, 1});
  Draw();

  EXPECT_THAT(PixelAt({-150, 0}), NearRgb(Rgb{255, 0, 0}, 0));
  EXPECT_THAT(PixelAt({20, 20}), NearRgb(Rgb{0, 255, 0}, 0));
  EXPECT_THAT(PixelAt({200, 0}), NearRgb(Rgb{128, 128, 128}, 2));
  EXPECT_THAT(PixelAt({0, -300}), NearRgb(Rgb{255, 255, 0}, 0));  // inside the mask
  EXPECT_THAT(PixelAt({120, -300}), NearRgb(Rgb{0, 0, 0}, 0));    // clipped away
  EXPECT_THAT(PixelAt({-250, 300}), NearRgb(Rgb{0, 0, 255}, 0));  // sorted above "later"
  EXPECT_EQ(renderer->lastFrame().rects, 7);
}

TEST_P(BothBackends, MissingPictureShowsNothingButNoPictureIsAFlatColour) {
  ui::Image* missing = Rect("missing", {-100, 0}, {100, 100}, {1, 1, 1, 1});
  missing->SetSprite("Textures/no such picture");
  Rect("flat", {100, 0}, {100, 100}, {1, 1, 1, 1});
  Draw();
  EXPECT_THAT(PixelAt({-100, 0}), NearRgb(Rgb{0, 0, 0}, 0));
  EXPECT_THAT(PixelAt({100, 0}), NearRgb(Rgb{255, 255, 255}, 0));
}

TEST(ScreenMapping, FitsAndLetterboxes) {
  const struct {
    int w, h;
    float scale, offsetX, offsetY;
  } cases[] = {
      {640, 1136, 1, 0, 0},
      {450, 800, 450.0f / 640, 0, (800 - 1136 * 450.0f / 640) / 2},
      {1280, 1136, 1, 320, 0},  // wide: bars left and right
      {1280, 2272, 2, 0, 0},    // HiDPI
  };
  for (const auto& c : cases) {
    const ScreenMapping m = ScreenMapping::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(m.scale, c.scale) << c.w;
    EXPECT_FLOAT_EQ(m.offsetX, c.offsetX) << c.w;
    EXPECT_NEAR(m.offsetY, c.offsetY, 1e-3) << c.w;
    const Vec2 corner = m.ToPixels({-320, 568});
    EXPECT_FLOAT_EQ(corner.x, c.offsetX);
    const Vec2 back = m.ToLayout(m.ToPixels({123, -45}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, -45, 1e-3);
  }
}

TEST_F(RendererTest, SvgIsRasterizedAtTheDisplayScale) {
  const auto svg = Svg("square", 50, "#00ff00");
  for (float scale : {1.0f, 2.0f, 0.7f}) {
    const Picture& p = renderer->textures().Get(svg, {50, 50}, scale);
    ASSERT_TRUE(p.image);
    EXPECT_EQ(p.width, static_cast<int>(std::ceil(50 * scale - 0.01f))) << scale;
  }
  // Drawn on a HiDPI frame it covers its native size in layout units.
  renderer.reset();
  renderer = Renderer::Offscreen(1280, 2272);
  renderer->clearColor = {0, 0, 0, 1};
  renderer->Attach(*eng);
  ui::Image* img = Rect("svg", {0, 0}, {}, {1, 1, 1, 1});
  img->sprite = {"square", svg, {50, 50}};
  img->SetNativeSize();
  Draw();
  EXPECT_THAT(PixelAt({24, 24}), NearRgb(Rgb{0, 255, 0}, 0));
  EXPECT_THAT(PixelAt({26, 26}), NearRgb(Rgb{0, 0, 0}, 0));
  EXPECT_EQ(renderer->textures().size(), 1u);
}

TEST_F(RendererTest, BothBackendsDrawTheSamePicture) {
  const auto svg = Svg("badge", 80, "#3070e0");
  const struct {
    Vec2 pos;
    float rotation, scale;
    Color tint;
  } sprites[] = {{{-150, 300}, 0, 1, {1, 1, 1, 1}},
                 {{0, 300}, 0, 1, {1, 0.5f, 0.2f, 0.6f}},
                 {{150, 300}, 0, 1.5f, {1, 1, 1, 1}},
                 {{-150, 100}, 25, 1, {1, 1, 1, 1}},
                 {{100, 100}, -40, 0.7f, {0.3f, 1, 0.3f, 0.8f}}};
  for (const auto& sp : sprites) {
    ui::Image* img = Rect("sprite", sp.pos, {}, sp.tint);
    img->sprite = {"badge", svg, {80, 80}};
    img->SetNativeSize();
    img->transform().rotationZ = sp.rotation;
    img->transform().localScale = {sp.scale, sp.scale, 1};
  }
  Object* label = Root("label");
  label->transform().localPosition = {0, -150, 0};
  label->transform().size = {400, 120};
  auto* text = label->AddComponent<ui::Text>();
  text->text = "Both draw this. 両方で同じ。";
  text->color = {1, 0.9f, 0.5f, 1};
  text->alignment = ui::TextAnchor::kMiddleCenter;

  Draw();
  const RgbImage software = frame;
  renderer.reset();
  renderer = Renderer::Offscreen(640, 1136, Renderer::Backend::kSdl);
  renderer->clearColor = {0, 0, 0, 1};
  renderer->Attach(*eng);
  Draw();
  ASSERT_EQ(frame.pixels.size(), software.pixels.size());
  size_t differing = 0;
  for (size_t i = 0; i < frame.pixels.size(); i += 3) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(frame.pixels[i + c] - software.pixels[i + c]));
    if (worst > 48) ++differing;
  }
  // Only edges of turned and scaled pictures may differ (SDL samples those nearest).
  EXPECT_LT(differing, 1500u);
}

// Kept samples of stretched and turned pictures: every frame matches one
// drawn from scratch, whether the picture stays, is retinted, moves, turns
// or shows another picture in its place.
TEST_F(RendererTest, StretchedPicturesDrawAsFreshOnesFrameAfterFrame) {
  auto twoTone = [this](const std::string& name, const char* top, const char* bottom) {
    const auto file = dir / (name + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" "
                        << "height=\"40\" viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"2\" "
                        << "fill=\"" << top << "\"/><rect y=\"2\" width=\"4\" height=\"2\" "
                        << "fill=\"" << bottom << "\" fill-opacity=\"0.5\"/></svg>";
    return file;
  };
  const Sprite a{"a", twoTone("a", "#e04030", "#30e040"), {40, 40}};
  const Sprite b{"b", twoTone("b", "#3040e0", "#e0e030"), {40, 40}};
  ui::Image* stretched = Rect("stretched", {-100, 200}, {230, 90}, {1, 1, 1, 1});
  stretched->sprite = a;
  ui::Image* turned = Rect("turned", {120, -150}, {100, 160}, {1, 1, 1, 1});
  turned->sprite = a;
  turned->transform().rotationZ = 30;

  const std::function<void()> changes[] = {
      [] {},
      [] {},
      [&] {
        stretched->color = {1, 0.5f, 0.5f, 0.7f};
      },
      [&] {
        stretched->transform().localPosition = {-97.3f, 211.6f, 0};
      },
      [&] { turned->transform().rotationZ = 31; },
      [&] { stretched->sprite = b; },
      [&] { turned->sprite = b; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    Draw();
    auto fresh = Renderer::Offscreen(640, 1136, Renderer::Backend::kSoftware);
    fresh->clearColor = renderer->clearColor;
    fresh->Draw(*eng);
    EXPECT_TRUE(fresh->ReadPixels().pixels == frame.pixels);
  }
}

// A picture at its own size with clear margins draws up to the last pixel
// that is not clear, on every side, and leaves nothing behind as it moves by
// a pixel at a time.
TEST_F(RendererTest, APictureWithClearMarginsDrawsToItsEdgesAsItMoves) {
  const auto framed = dir / "framed.svg";
  std::ofstream(framed) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" "
                        << "height=\"20\" viewBox=\"0 0 20 20\"><rect x=\"3.5\" y=\"2.5\" "
                        << "width=\"13\" height=\"15\" fill=\"none\" stroke=\"#ff0000\" "
                        << "stroke-width=\"1\"/></svg>";
  ui::Image* picture = Rect("picture", {}, {20, 20}, {1, 1, 1, 1});
  picture->sprite = {"framed", framed, {20, 20}};
  const Vec2 moves[] = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}};
  Vec2 at{};
  for (const Vec2& move : moves) {
    at = at + move;
    SCOPED_TRACE(at.x * 10 + at.y);
    picture->transform().localPosition = {at.x, at.y, 0};
    Draw();
    // The frame's outer pixels: columns 3 and 16, rows 2 and 17 of the picture.
    const Vec2 corner{at.x - 10, at.y + 10};  // its top left, in layout units
    for (const auto& [x, y, red] : {std::tuple{3, 2, true},
                                    {16, 2, true},
                                    {3, 17, true},
                                    {16, 17, true},
                                    {2, 2, false},
                                    {17, 17, false},
                                    {3, 1, false},
                                    {16, 18, false}})
      EXPECT_EQ(PixelAt({corner.x + static_cast<float>(x) + 0.5f,
                         corner.y - static_cast<float>(y) - 0.5f})[0] > 128,
                red)
          << x << "," << y;
    auto fresh = Renderer::Offscreen(640, 1136, Renderer::Backend::kSoftware);
    fresh->clearColor = renderer->clearColor;
    fresh->Draw(*eng);
    EXPECT_TRUE(fresh->ReadPixels().pixels == frame.pixels);
  }
}

// Magnified, a picture of one-texel stripes blends neighbouring texels: pure
// at texel centres, half of each halfway between them, across rows and
// across columns alike, a clear column included.
TEST_F(RendererTest, AMagnifiedPictureBlendsNeighbouringTexels) {
  auto stripes = [this](const std::string& name, bool across) {
    const auto file = dir / (name + ".svg");
    std::ofstream svg(file);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" "
        << "viewBox=\"0 0 8 8\">";
    for (int i = across ? 1 : 0; i < 8; ++i)  // the first column clear
      svg << "<rect " << (across ? "x" : "y") << "=\"" << i << "\" "
          << (across ? "width" : "height") << "=\"1\" " << (across ? "height" : "width")
          << "=\"8\" fill=\"" << (i % 2 ? "#0000ff" : "#ff0000") << "\"/>";
    svg << "</svg>";
    return file;
  };
  ui::Image* picture = Rect("picture", {0, 0}, {128, 128}, {1, 1, 1, 1});
  for (bool across : {false, true}) {
    SCOPED_TRACE(across);
    picture->sprite = {"stripes", stripes(across ? "columns" : "rows", across), {8, 8}};
    Draw();
    // Texel i's centre lies 16 i + 8 pixels from the picture's top left, and
    // no pixel centre falls on it: a pixel there is 1/32 off.
    for (int i = 1; i < 7; ++i) {
      const float d = 16.0f * static_cast<float>(i) + 8;
      const Vec2 at = across ? Vec2{-64 + d, 0} : Vec2{0, 64 - d};
      const Vec2 between = across ? Vec2{-56 + d, 0} : Vec2{0, 56 - d};
      EXPECT_THAT(PixelAt(at), NearRgb(i % 2 ? Rgb{0, 0, 255} : Rgb{255, 0, 0}, 12)) << i;
      EXPECT_THAT(PixelAt(between), NearRgb(Rgb{128, 0, 128}, 12)) << i;
    }
    // Between the clear column and the next: half of that one.
    if (across) {
      EXPECT_THAT(PixelAt({-48, 0}), NearRgb(Rgb{0, 0, 128}, 12));
    }
  }
}

// An upright stretch samples each row from texel rows blended once and kept
// for the rows after it. Whatever rows above were clipped away, so that the
// first row drawn differs, the rows drawn are the same: magnified, near its
// own size at a fraction of a pixel, and shrunk, with clear margins.
TEST_F(RendererTest, UprightStretchesSampleEachRowAlikeWhateverRowsAboveAreClipped) {
  const auto puff = dir / "puff.svg";
  std::ofstream(puff) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" "
                      << "viewBox=\"0 0 40 40\"><defs><radialGradient id=\"g\"><stop offset=\"0\" "
                      << "stop-color=\"#f0e0ff\"/><stop offset=\"1\" stop-color=\"#4060e0\" "
                      << "stop-opacity=\"0\"/></radialGradient></defs><circle cx=\"18\" "
                      << "cy=\"21\" r=\"15\" fill=\"url(#g)\"/><rect x=\"8\" y=\"6\" "
                      << "width=\"3\" height=\"28\" fill=\"#e04030\"/></svg>";
  Object* mask = Root("mask");
  mask->AddComponent<ui::RectMask>();
  ui::Image* picture = Rect("picture", {}, {}, {1, 1, 1, 1}, mask);
  picture->sprite = {"puff", puff, {40, 40}};
  const struct {
    Vec2 pos, size;
  } cases[] = {{{-20, 40}, {230, 310}}, {{13.4f, -7.7f}, {41.3f, 39.2f}}, {{5, 3}, {23, 17}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.x);
    picture->transform().localPosition = {c.pos.x, c.pos.y, 0};
    picture->transform().size = c.size;
    mask->transform().localPosition = {};
    mask->transform().size = {640, 1136};
    Draw();
    const RgbImage whole = frame;
    for (float cut : {0.3f, 0.5f, 0.75f}) {
      SCOPED_TRACE(cut);
      // The mask's top edge lowered into the picture, its other edges kept,
      // and the picture kept in place.
      const float drop = 568 - (c.pos.y + c.size.y / 2) + c.size.y * cut;
      mask->transform().localPosition = {0, -drop / 2, 0};
      mask->transform().size = {640, 1136 - drop};
      picture->transform().localPosition = {c.pos.x, c.pos.y + drop / 2, 0};
      Draw();
      const int top = static_cast<int>(renderer->mapping().ToPixels({0, 568 - drop}).y) + 1;
      ASSERT_GT(top, 0);
      const size_t from = static_cast<size_t>(top) * static_cast<size_t>(whole.width) * 3;
      EXPECT_TRUE(std::equal(whole.pixels.begin() + static_cast<std::ptrdiff_t>(from),
                             whole.pixels.end(),
                             frame.pixels.begin() + static_cast<std::ptrdiff_t>(from)));
      EXPECT_FALSE(frame.pixels == whole.pixels);  // the cut went through the picture
    }
  }
}

// A tinted picture at its own size (a label's ink) is kept tinted once it is
// drawn with the same tint two frames running. Every frame, with a bar
// crossing it so that parts of it are painted again, matches one drawn from
// scratch: a kept tint, a new one, a translucent one, two tints of the same
// picture in one frame, a move.
TEST_F(RendererTest, TintedPicturesDrawAsFreshOnesFrameAfterFrame) {
  const auto file = dir / "ink.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\" "
                      << "viewBox=\"0 0 6 6\"><rect x=\"1\" width=\"4\" height=\"3\" "
                      << "fill=\"#f0f0f0\"/><circle cx=\"3\" cy=\"4.5\" r=\"1.5\" "
                      << "fill=\"#ffffff\" fill-opacity=\"0.6\"/></svg>";
  const Sprite ink{"ink", file, {60, 60}};
  ui::Image* label = Rect("label", {-40, 100}, {60, 60}, {0.17f, 0.11f, 0.14f, 1});
  label->sprite = ink;
  ui::Image* bar = Rect("bar", {-60, 100}, {30, 200}, {0.2f, 0.6f, 0.9f, 1});
  ui::Image* twin = nullptr;

  const std::function<void()> changes[] = {
      [] {},
      [] {},
      [] {},
      [&] {
        label->color = {0.9f, 0.4f, 0.1f, 1};
      },
      [] {},
      [&] {
        label->color = {1, 0.5f, 0.5f, 0.6f};
      },
      [] {},
      [] {},
      [&] {
        twin = Rect("twin", {-20, 110}, {60, 60}, {0.1f, 0.8f, 0.3f, 1});
        twin->sprite = ink;
      },
      [] {},
      [&] {
        label->transform().localPosition = {-37.6f, 102.3f, 0};
      },
      [] {},
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    bar->transform().localPosition.x = -60 + 9.0f * static_cast<float>(i);
    Draw();
    EXPECT_GT(renderer->lastFrame().repaintedPixels, 0);
    auto fresh = Renderer::Offscreen(640, 1136, Renderer::Backend::kSoftware);
    fresh->clearColor = renderer->clearColor;
    fresh->Draw(*eng);
    EXPECT_TRUE(fresh->ReadPixels().pixels == frame.pixels);
  }
}

// A widget's look is marked when a group above changes, not polled: the
// partial canvas repaints the widget then, the same as a whole redraw, and
// nothing on the frames before and after.
TEST_F(RendererTest, AWidgetsLookRepaintsOnTheFrameItChanges) {
  Object* group = Root("group");
  auto* cg = group->AddComponent<ui::CanvasGroup>();
  ui::Image* face = Rect("button", {0, 0}, {100, 100}, {1, 1, 1, 1}, group);
  face->object().AddComponent<ui::Button>();
  Draw();
  Draw();
  EXPECT_EQ(renderer->lastFrame().repaintedPixels, 0);
  const Rgb normal = PixelAt({0, 0});
  cg->interactable = false;
  Draw();
  const auto repainted = renderer->lastFrame().repaintedPixels;
  EXPECT_GE(repainted, 100 * 100);
  EXPECT_LT(repainted, 640 * 1136 / 4);
  EXPECT_NE(PixelAt({0, 0}), normal);
  auto fresh = Renderer::Offscreen(640, 1136, Renderer::Backend::kSoftware);
  fresh->clearColor = renderer->clearColor;
  fresh->Draw(*eng);
  EXPECT_TRUE(fresh->ReadPixels().pixels == frame.pixels);
  Draw();
  EXPECT_EQ(renderer->lastFrame().repaintedPixels, 0);
}

// Takes the frame at the end of the frame it was made in, as the share dialog does.
class EndOfFrameShot : public Component {
 public:
  EndOfFrameShot(Renderer* r, RgbImage* out) : r_(r), out_(out) {}

 protected:
  void Start() override { StartRoutine(Shoot()); }

 private:
  Routine Shoot() {
    co_await WaitForEndOfFrame{};
    *out_ = r_->ReadPixels();
  }
  Renderer* r_;
  RgbImage* out_;
};

TEST_F(RendererTest, DrawingComesAfterLateHooksAndBeforeEndOfFrameRoutines) {
  ui::Image* moved = Rect("moved", {-200, 0}, {100, 100}, {1, 0, 0, 1});
  // Registered after the renderer, as a physics step would be: still drawn after it.
  eng->AddFrameHook(Engine::Phase::kLate, [moved] { moved->transform().localPosition.x = 200; });
  RgbImage shot;
  Root("shooter")->AddComponent<EndOfFrameShot>(renderer.get(), &shot);
  Frames(1);
  ASSERT_FALSE(shot.empty());
  frame = shot;
  EXPECT_THAT(PixelAt({200, 0}), NearRgb(Rgb{255, 0, 0}, 0));
  EXPECT_THAT(PixelAt({-200, 0}), NearRgb(Rgb{0, 0, 0}, 0));
}

TEST_P(BothBackends, CaptureRoundTripsThroughPng) {
  Rect("a", {-100, 100}, {150, 90}, {0.2f, 0.6f, 1, 1});
  Rect("b", {100, -100}, {150, 90}, {1, 0.5f, 0, 1});
  Draw();
  const RgbImage shot = renderer->ReadPixels();
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 1136);
  const auto file = dir / "shot.png";
  ASSERT_TRUE(SavePng(shot, file));
  const auto back = LoadRgb(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, shot.width);
  EXPECT_EQ(back->pixels, shot.pixels);
}

}  // namespace
