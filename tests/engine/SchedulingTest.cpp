// Delayed calls, routines, tweens and timers all run on scaled time.

#include <gtest/gtest.h>

#include <limits>

#include "EngineFixture.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Every TEST_P below runs once per time scale, here 1 and 30. A frame is 0.1 s of real time, so it
// advances scaled time by 0.1 s or by 3 s; the large step overshoots most waits in one frame.
class Scheduling : public enginetest::EngineFixture, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng->time().timeScale = GetParam();
  }
  float frameScaled() const { return kDt * GetParam(); }
  void Frames(int n) { EngineFixture::Frames(n, kDt); }
  static constexpr float kDt = 0.1f;
};

class EngineFrames : public enginetest::EngineFixture {};

// Logs each delayed call with the engine time at which it ran. The bound lambdas capture this, so
// a call that outlived the component would write into freed memory.
class Caller : public Component {
 public:
  Caller() {
    BindMethod("MoveDown", [this] {
      calls.push_back({"MoveDown", Engine::Current().time().time});
    });
    BindMethod("Fadeout", [this] { calls.push_back({"Fadeout", Engine::Current().time().time}); });
  }
  std::vector<std::pair<std::string, float>> calls;
};

TEST_P(Scheduling, DelayedCallFiresAfterItsDelayOfScaledTime) {
  auto* c = Root("c")->AddComponent<Caller>();
  const float start = eng->time().time;
  c->Invoke("MoveDown", 3.0f);
  c->Invoke("Fadeout", 3.0f);
  EXPECT_TRUE(c->IsInvoking("MoveDown"));
  c->CancelInvoke("Fadeout");
  // Whole frames in the delay plus two spare: 30 + 2 = 32 at scale 1, 1 + 2 = 3 at scale 30.
  Frames(static_cast<int>(3.0f / frameScaled()) + 2);
  ASSERT_EQ(c->calls.size(), 1u);
  EXPECT_EQ(c->calls[0].first, "MoveDown");
  const float waited = c->calls[0].second - start;
  EXPECT_GE(waited, 3.0f - 1e-3f);
  // A call may come late by less than one frame, so up to 3.1 s at scale 1 and 6 s at scale 30.
  // The 1e-3 absorbs rounding in the summed time.
  EXPECT_LT(waited, 3.0f + frameScaled() + 1e-3f);
  EXPECT_FALSE(c->IsInvoking("MoveDown"));
}

TEST_P(Scheduling, DelayedCallDiesWithItsComponent) {
  Object* o = Root("c");
  auto* c = o->AddComponent<Caller>();
  c->Invoke("MoveDown", 0.5f);
  Destroy(o);
  Frames(40);  // nothing may touch the freed component
  // There is no value to check: a surviving call would show up as a crash or a memory checker's
  // report.
  SUCCEED();
}

class Walker : public Component {
 public:
  std::vector<std::string> steps;
  float resumedAt = -1;
  // Each wait is followed by a push, so the last entry tells how far the routine got. It uses
  // members after every resume and so needs a live component.
  Routine Walk(float seconds) {
    steps.push_back("begin");
    co_await WaitForSeconds{seconds};
    resumedAt = Engine::Current().time().time;
    steps.push_back("waited");
    co_await WaitForEndOfFrame{};
    steps.push_back("end-of-frame");
    co_await NextFrame{};
    steps.push_back("next");
  }
};

TEST_P(Scheduling, RoutineWaitsOnScaledTimeAndEndOfFrame) {
  auto* w = Root("w")->AddComponent<Walker>();
  const float start = eng->time().time;
  w->StartRoutine(w->Walk(2.0f));
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
  Frames(static_cast<int>(2.0f / frameScaled()) + 1);
  // At scale 30 a single frame has to both end the wait and reach the end of the frame. At scale 1
  // there are 21 frames, so "next" may be there already, hence no exact size.
  ASSERT_GE(w->steps.size(), 3u);
  EXPECT_EQ(w->steps[1], "waited");
  EXPECT_EQ(w->steps[2], "end-of-frame");
  EXPECT_GE(w->resumedAt - start, 2.0f - 1e-3f);
  Frames(1);
  EXPECT_EQ(w->steps.back(), "next");
}

TEST_P(Scheduling, RoutineStopsWhenObjectIsDeactivated) {
  Object* o = Root("w");
  auto* w = o->AddComponent<Walker>();
  w->StartRoutine(w->Walk(1.0f));
  o->SetActive(false);
  Frames(40);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
  // The routine is dropped, not paused: 40 frames cover at least 4 s, far past its 1 s wait.
  EXPECT_EQ(eng->routines().count(), 0u);
}

TEST_P(Scheduling, TweenReachesItsTargetAfterDelayAndDuration) {
  Object* o = Root("balloon");
  o->transform().localPosition.x = -50;
  bool done = false;
  int updates = 0;
  float doneAt = 0;
  const float start = eng->time().time;
  eng->tweens()
      .MoveLocalX(*o, 100, 1.0f)
      ->SetDelay(0.5f)
      .SetEase(Ease::kLinear)
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] {
        done = true;
        doneAt = eng->time().time;
      });
  Frames(static_cast<int>(1.5f / frameScaled()) + 2);
  EXPECT_TRUE(done);
  // At scale 30 one 3 s frame passes the whole 1.5 s, so the value must be clamped to the target.
  // For the same reason one update is enough.
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 100);
  EXPECT_GE(updates, 1);
  EXPECT_GE(doneAt - start, 1.5f - 1e-3f);
}

TEST_P(Scheduling, UnscaledTweenIgnoresTimeScale) {
  float v = 0;
  eng->tweens()
      .Value(nullptr, 0, 1, 1.0f, [&](float x) { v = x; })
      ->SetUpdate(true)
      .SetEase(Ease::kLinear);
  Frames(5);                    // half a second of real time
  // Four counted frames of 0.1 s give 0.4, give or take a frame. On scaled time the x30 run would
  // already be at 1.
  EXPECT_NEAR(v, 0.4f, 0.11f);  // the first frame only registers it
}

TEST_P(Scheduling, KillStopsTweensOfAnObjectAndItsChildren) {
  Object* p = Root("p");
  Object* c = p->CreateChild("c");
  Object* other = Root("other");
  eng->tweens().MoveLocalY(*p, 10, 5);
  eng->tweens().Scale(*c, {2, 2, 2}, 5);
  eng->tweens().MoveLocalY(*other, 10, 5);
  // Counts the parent's move and the child's scale, before any frame has run them.
  EXPECT_EQ(eng->tweens().Kill(*p, KillScope::kWithChildren), 2);
  Frames(2);
  EXPECT_EQ(c->transform().localScale, (Vec3{1, 1, 1}));
  EXPECT_GT(other->transform().localPosition.y, 0);
}

TEST_P(Scheduling, IntervalTimerCallsAtMostOnceAFrameAndDiesWithOwner) {
  Object* o = Root("gm");
  int ticks = 0;
  eng->timers().Interval(*o, 1.0f, [&] { ++ticks; });
  Frames(1);  // registered this frame
  Frames(100);
  // At scale 1, 100 frames make 10 s and 10 calls. At scale 30 they make 300 s, but one call a
  // frame caps it at 100.
  const int expected = std::min(static_cast<int>(100 * frameScaled() / 1.0f), 100);
  EXPECT_NEAR(ticks, expected, 1);
  const int before = ticks;
  Destroy(o);
  Frames(30);
  EXPECT_EQ(ticks, before);
}

INSTANTIATE_TEST_SUITE_P(TimeScale, Scheduling, ::testing::Values(1.0f, 30.0f),
                         [](const auto& info) {
                           // Gives "x1" and "x30". The cast drops the decimal point, which a test
                           // name may not contain; scales with equal whole parts would clash.
                           return "x" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(EngineFrames, AnIntervalThatIsNotPositiveIsRefusedWithAnError) {
  Object* o = Root("gm");
  LogCapture log;
  int ticks = 0;
  // NaN is listed because it compares false with everything, so a plain "period <= 0" check would
  // let it through.
  for (float period : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(eng->timers().Interval(*o, period, [&] { ++ticks; }), 0u) << period;
  Frames(5);
  EXPECT_EQ(ticks, 0) << "a zero period would have fired every frame";
  EXPECT_TRUE(log.Contains("is not positive"));
}

TEST_F(EngineFrames, ScopedFrameHookRunsUntilItsHandleGoes) {
  int early = 0, draw = 0;
  FrameHookHandle hook = eng->AddScopedFrameHook(Engine::Phase::kEarly, [&] { ++early; });
  {
    FrameHookHandle inner = eng->AddScopedFrameHook(Engine::Phase::kDraw, [&] { ++draw; });
    Frames(2);
  }
  Frames(1);
  // The move hands over the registration without ending or doubling it: early counts 2 + 1 + 1 =
  // 4, then reset stops it.
  FrameHookHandle moved = std::move(hook);
  Frames(1);
  moved.reset();
  Frames(2);
  EXPECT_EQ(draw, 2);
  EXPECT_EQ(early, 4);
}

TEST(Subject, BoundSubscriptionEndsWithItsOwner) {
  Subject<int> s;
  auto life = std::make_shared<Life>();
  int a = 0, b = 0;
  s.Subscribe([&](int v) { a += v; }, life);
  auto id = s.Subscribe([&](int v) { b += v; });
  s.OnNext(2);
  // The flag alone ends the subscription, as the shared pointer is still held here. So a stays at
  // 2 while b gets 2 + 3.
  life->destroyed = true;
  s.OnNext(3);
  s.Unsubscribe(id);
  s.OnNext(4);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(s.count(), 0u);
}

}  // namespace
