/*
 * Drives UI widgets through an engine fixture and checks what they leave on their objects: alpha,
 * position, scale, child sprites. The tests build an object, attach or start the widget, then step
 * frames by hand with chosen lengths, so timing is deterministic. Checks made with no frame in
 * between pin down what a call does at once, while those after Frames cover what needs time to
 * pass.
 */
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "widgets/Button01.h"
#include "widgets/CanvasFader.h"
#include "widgets/DigitsContainerController.h"
#include "widgets/TitlebarSlider.h"

using enginetest::EngineFixture;

namespace {

TEST_F(EngineFixture, FaderReusesItselfAndCallsBackOnce) {
  engine::Object* o = Root("popup");
  int done = 0;
  CanvasFader* f = CanvasFader::Begin(o, Fade::In, 0.5f, TimeScale::Ignore, [&] { ++done; });
  ASSERT_NE(f, nullptr);
  auto* group = o->GetComponent<engine::ui::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0);
  int frames = 0;
  // The cap of 100 turns a fader that never finishes into a failed check instead of a hang.
  while (f->state() != CanvasFader::FadeState::None && frames < 100) {
    eng->Frame(1.0f / 60);
    ++frames;
  }
  EXPECT_NEAR(frames, 31, 2);  // the first frame only starts it
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);

  // A second Begin reuses the fader and restarts from the far end.
  EXPECT_EQ(CanvasFader::Begin(o, Fade::Out, 0, TimeScale::Ignore), f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(group->alpha, 0);  // duration 0 ends at its first frame
  // The two are the group and the fader, so the second Begin added neither again.
  EXPECT_EQ(o->components().size(), 2u);
}

TEST_F(EngineFixture, FaderOnScaledTimeFollowsTheTimeScale) {
  engine::Object* scaled = Root("steam");
  engine::Object* real = Root("popup");
  eng->time().timeScale = 0.5f;
  CanvasFader* a = CanvasFader::Begin(scaled, Fade::In, 0.5f, TimeScale::Follow);
  CanvasFader* b = CanvasFader::Begin(real, Fade::In, 0.5f, TimeScale::Ignore);
  Frames(7, 0.1f);  // 0.6 s real, 0.3 s scaled
  EXPECT_EQ(b->state(), CanvasFader::FadeState::None);
  EXPECT_EQ(a->state(), CanvasFader::FadeState::FadeIn);
  // Eleven counted frames now give 0.55 s scaled, just past the 0.5 s duration.
  Frames(5, 0.1f);
  EXPECT_EQ(a->state(), CanvasFader::FadeState::None);
}

TEST_F(EngineFixture, TitlebarSlidesBetweenItsPositions) {
  struct Case {
    float width, hide, show;
  };
  // Both rows follow show = width / 2 - 320 and hide = show - width: for 400 that is -120 and
  // -520.
  for (Case c : {Case{640, -640, 0}, Case{400, -520, -120}}) {
    auto bar = engine::Object::Create("Titlebar");
    bar->transform().size = {c.width, 100};
    auto* s = bar->AddComponent<Vesk::TitlebarSlider>();
    eng->activeScene()->Add(std::move(bar));
    EXPECT_FLOAT_EQ(s->HidePos(), c.hide);
    EXPECT_FLOAT_EQ(s->ShowPos(), c.show);
    EXPECT_FLOAT_EQ(s->transform().localPosition.x, c.hide);
  }
  // Either bar will do, since the position check below compares it with its own HidePos.
  auto* s = eng->FindFirst<Vesk::TitlebarSlider>();
  auto* group = s->object().GetComponent<engine::ui::CanvasGroup>();
  EXPECT_FALSE(group->interactable);
  int outs = 0;
  s->OnSlideOut.AddListener([&] { ++outs; });
  s->OnSlideOut.AddListener([&] { ++outs; });  // listeners stay; both are called
  s->SlideIn();
  Frames(1, 0.1f);
  s->SlideOut();  // before the slide in ends: it is cancelled, no interactable
  Frames(5, 0.1f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FLOAT_EQ(s->transform().localPosition.x, s->HidePos());
  EXPECT_EQ(outs, 2);
}

TEST_F(EngineFixture, DigitsAreRebuiltOnlyWhenTheNumberChanges) {
  engine::Object* box = Root("Money");
  auto* d = box->AddComponent<Vesk::DigitsContainerController>();
  for (int i = 0; i < 10; ++i)
    d->numberSprites[static_cast<size_t>(i)].path = "digit" + std::to_string(i);
  d->digitTemplate = [] {
    auto o = engine::Object::Create("Digit");
    o->AddComponent<engine::ui::Image>();
    return o;
  };
  // Reads the number back from the last character of each sprite path. Replaced digits can still
  // be listed as children until a later frame, so destroyed ones are skipped.
  auto shown = [&] {
    std::string s;
    for (size_t i = 0; i < box->childCount(); ++i)
      if (!box->child(i)->destroyed())
        s += box->child(i)->GetComponent<engine::ui::Image>()->sprite.path.back();
    return s;
  };
  d->SetNumber(0);
  EXPECT_EQ(shown(), "0");
  d->SetNumber(1200);
  EXPECT_EQ(shown(), "1200");
  Frames(1);
  engine::Object* first = box->child(0);
  d->SetNumber(1200);
  EXPECT_EQ(box->child(0), first);  // nothing created
  // Must exist before the call whose message it is to catch.
  engine::LogCapture log;
  d->SetNumber(-5);
  EXPECT_TRUE(log.Contains("Number must be positive."));
  // The rejected value leaves the previous number in place.
  EXPECT_EQ(d->currentNumber(), 1200);
}

// A number with more digits than its field holds (the purchase screen's
// money from seven digits on) is drawn smaller, within the field.
TEST_F(EngineFixture, DigitsStayInsideTheirField) {
  engine::Object* box = Root("Money");
  box->transform().size = {232, 56};
  auto* d = box->AddComponent<Vesk::DigitsContainerController>();
  d->digitTemplate = [] {
    auto o = engine::Object::Create("Digit");
    o->transform().size = {40, 56};
    o->AddComponent<engine::ui::Image>();
    return o;
  };
  // Digits are 40 wide: five take 200 and fit unscaled, seven would take 280 and ten, the longest
  // int, 400, so both must shrink to 232.
  for (const int number : {12345, 1234567, 2147483647}) {
    d->SetNumber(number);
    Frames(1);
    float width = 0;
    for (size_t i = 0; i < box->childCount(); ++i)
      if (!box->child(i)->destroyed()) width += box->child(i)->transform().size.x;
    EXPECT_LE(width, 232.01f) << number;
    // The lower bound catches digits shrunk without need or further than the field requires.
    EXPECT_GE(width, number == 12345 ? 200.0f : 231.0f) << number;
  }
}

TEST_F(EngineFixture, Button01SwellsWhilePressedAndResetsWhenDisabled) {
  engine::Object* o = Root("Button");
  auto* b = o->AddComponent<Button01>();
  Frames(1);
  b->onPushDown();
  Frames(3, 0.05f);
  EXPECT_NEAR(o->transform().localScale.x, 1.1f, 1e-4);
  // Disabled while still pressed; the scale must be back at once, without another frame.
  b->SetEnabled(false);
  EXPECT_FLOAT_EQ(o->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(o->transform().localScale.y, 1.0f);
}

}  // namespace
