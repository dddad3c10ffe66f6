#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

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
