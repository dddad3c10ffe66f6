/*
 * Runs timed changes of object properties or plain values. A factory method makes a tween through
 * Add and fills in its closures; Tick then steps each tween, which waits out its delay, captures
 * its start value and sends an eased fraction through Apply to the closure and the update
 * callback. Killing only sets a flag: the runner's list keeps the entry until a Tick ends, so
 * callbacks can kill tweens while the list is being walked.
 */
#include "engine/Tween.h"

#include <tweeny/easing.h>

#include <algorithm>

#include "engine/Object.h"

namespace engine {

float Eased(Ease ease, float t) {
  using E = tweeny::easing;
  // Keeps the input in range; the result may still leave 0..1, as the back and elastic curves
  // overshoot.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::kLinear:
      return E::linear.run(t, 0.0f, 1.0f);
    case Ease::kInQuad:
      return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::kOutQuad:
      return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::kInOutQuad:
      return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::kInCubic:
      return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::kOutCubic:
      return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::kInOutCubic:
      return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::kInQuart:
      return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::kOutQuart:
      return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::kInOutQuart:
      return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::kInSine:
      return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::kOutSine:
      return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::kInOutSine:
      return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::kInExpo:
      return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::kOutExpo:
      return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::kInOutExpo:
      return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::kInBack:
      return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::kOutBack:
      return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::kInOutBack:
      return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::kOutBounce:
      return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::kOutElastic:
      return E::elasticOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

void Tween::Kill(KillEnd end) {
  if (killed_) return;
  if (end == KillEnd::kComplete) {
    // A tween killed during its delay has not read its start value yet, so it is read here before
    // Apply computes from it.
    if (!started_ && begin_) begin_();
    Apply(1.0f);
    // Set before the callback, so a Kill made from inside OnComplete returns at once instead of
    // completing again.
    killed_ = true;
    if (onComplete_) onComplete_();
    return;
  }
  killed_ = true;
}

void Tween::Apply(float fraction) {
  if (hasTarget_ && !target_) return;
  if (apply_) apply_(Eased(ease_, fraction));
  if (onUpdate_) onUpdate_();
}

bool Tween::Step(float dt) {
  if (killed_) return false;
  if (hasTarget_ && !target_) {
    killed_ = true;
    return false;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return true;
    // The part of the frame past the delay counts as playing time: 0.1 s left and a 0.25 s frame
    // give the first step 0.15 s.
    dt = -delay_;
    delay_ = 0;
  }
  if (!started_) {
    started_ = true;
    if (begin_) begin_();
  }
  elapsed_ += dt;
  float f = duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_);
  // Odd passes of a yoyo mirror the fraction before easing, so the way back retraces the same
  // curve: at f 0.25 the curve is read at 0.75.
  const bool backwards = loopType_ == LoopType::kYoyo && loopsDone_ % 2 == 1;
  Apply(backwards ? 1.0f - f : f);
  if (killed_) return false;  // the update callback may kill it
  if (f < 1.0f) return true;
  ++loopsDone_;
  if (loops_ < 0 || loopsDone_ < loops_) {
    // Time past the end carries into the next pass: a 1 s pass at 1.2 s goes on from 0.2 s. One
    // step finishes at most one pass.
    elapsed_ = duration_ > 0 ? elapsed_ - duration_ : 0;
    if (loopType_ == LoopType::kRestart && begin_) { /* start value stays */
    }
    return true;
  }
  killed_ = true;
  if (onComplete_) onComplete_();
  return false;
}

TweenPtr TweenRunner::Add(Object* target, float duration) {
  auto t = std::make_shared<Tween>();
  if (target) {
    t->target_ = Ref<Object>(target);
    // Remembers that there was a target, since an empty handle alone could not tell a destroyed
    // object from a tween made without one.
    t->hasTarget_ = true;
  }
  t->duration_ = duration;
  tweens_.push_back(t);
  return t;
}

namespace {
float Lerp(float a, float b, float f) {
  return a + (b - a) * f;
}
}  // namespace

namespace {
// A tween of one property of an object: get reads it when the tween starts,
// set writes the value between that and `to`.
template <class T, class Get, class Set>
void BindProperty(std::function<void()>& begin, std::function<void(float)>& apply, Object& target,
                  T to, Get get, Set set) {
  // One start value shared by both closures; with a copy in each, apply would never see what begin
  // read.
  auto from = std::make_shared<T>();
  Ref<Object> ref(&target);
  begin = [ref, from, get] {
    if (auto* o = ref.get()) *from = get(*o);
  };
  apply = [ref, from, to, set](float f) {
    if (auto* o = ref.get()) set(*o, *from + (to - *from) * f);
  };
}
}  // namespace

TweenPtr TweenRunner::MoveLocalX(Object& target, float to, float duration) {
  auto t = Add(&target, duration);
  BindProperty(
      t->begin_, t->apply_, target, to, [](Object& o) { return o.transform().localPosition.x; },
      [](Object& o, float v) { o.transform().localPosition.x = v; });
  return t;
}

TweenPtr TweenRunner::MoveLocalY(Object& target, float to, float duration) {
  auto t = Add(&target, duration);
  BindProperty(
      t->begin_, t->apply_, target, to, [](Object& o) { return o.transform().localPosition.y; },
      [](Object& o, float v) { o.transform().localPosition.y = v; });
  return t;
}

TweenPtr TweenRunner::MoveLocal(Object& target, Vec3 to, float duration) {
  auto t = Add(&target, duration);
  BindProperty(
      t->begin_, t->apply_, target, to, [](Object& o) { return o.transform().localPosition; },
      [](Object& o, Vec3 v) { o.transform().localPosition = v; });
  return t;
}

TweenPtr TweenRunner::Scale(Object& target, Vec3 to, float duration) {
  auto t = Add(&target, duration);
  BindProperty(
      t->begin_, t->apply_, target, to, [](Object& o) { return o.transform().localScale; },
      [](Object& o, Vec3 v) { o.transform().localScale = v; });
  return t;
}

TweenPtr TweenRunner::RotateZ(Object& target, float to, float duration) {
  auto t = Add(&target, duration);
  BindProperty(
      t->begin_, t->apply_, target, to, [](Object& o) { return o.transform().rotationZ; },
      [](Object& o, float v) { o.transform().rotationZ = v; });
  return t;
}

TweenPtr TweenRunner::Value(Object* owner, float from, float to, float duration,
                            std::function<void(float)> onValue) {
  auto t = Add(owner, duration);
  // No begin closure: the start is the given number, fixed at creation rather than read after the
  // delay.
  t->apply_ = [from, to, fn = std::move(onValue)](float f) {
    if (fn) fn(Lerp(from, to, f));
  };
  return t;
}

namespace {
bool IsUnder(const Object* o, const Object& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}
}  // namespace

int TweenRunner::Kill(Object& target, KillScope scope, KillEnd end) {
  int n = 0;
  // Copy: completion callbacks may start new tweens.
  auto snapshot = tweens_;
  for (auto& t : snapshot) {
    // Callbacks run by this loop may already have killed later entries of the copy; ownerless
    // value tweens match no object.
    if (t->killed_ || !t->hasTarget_) continue;
    Object* o = t->target_.get();
    if (o == &target || (scope == KillScope::kWithChildren && o && IsUnder(o, target))) {
      t->Kill(end);
      ++n;
    }
  }
  return n;
}

void TweenRunner::Tick(float scaledDt, float unscaledDt) {
  // The count is fixed up front so tweens added by callbacks wait for the next frame, and indexing
  // survives the vector growing under the loop.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenPtr t = tweens_[i];  // keep alive: callbacks may add tweens
    t->Step(t->unscaled_ ? unscaledDt : scaledDt);
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_; });
}

}  // namespace engine
