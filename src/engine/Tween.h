#pragma once
// Tweens of object placement and of plain values, eased with tweeny's curves.
//
// Time: tweens step once a frame after the delayed calls and routines, by the
// scaled frame time unless SetUpdate(true). A tween made before that pass
// steps in the same frame; one made by a callback during the pass waits for
// the next frame.
// Life: a tween with a target (or a Value tween with an owner) ends silently,
// without OnComplete, when that object is destroyed. Its start value is read
// when it starts, after its delay. OnComplete runs once, after the last step
// (or from Kill(KillEnd::kComplete)); OnUpdate after every step. The TweenPtr stays valid
// after the end, with IsActive() false.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class Object;

enum class Ease {
  kLinear,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInSine,
  kOutSine,
  kInOutSine,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInBack,
  kOutBack,
  kInOutBack,
  kOutBounce,
  kOutElastic,
};

// What a kill by target stops: the target's own tweens, or its children's too.
enum class KillScope { kTarget, kWithChildren };
// How a killed tween ends: where it is, or at its end with OnComplete.
enum class KillEnd { kStop, kComplete };

// Eased fraction of t in [0, 1].
float Eased(Ease ease, float t);

class Tween {
 public:
  enum class LoopType { kRestart, kYoyo };

  // Seconds before the tween starts.
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& SetEase(Ease e) {
    ease_ = e;
    return *this;
  }
  // true: steps by unscaled time.
  Tween& SetUpdate(bool ignoreTimeScale) {
    unscaled_ = ignoreTimeScale;
    return *this;
  }
  // Plays loops times (-1: forever); kYoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::kRestart) {
    loops_ = loops;
    loopType_ = type;
    return *this;
  }
  Tween& OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }

  // Stops the tween; kComplete jumps to its end and runs OnComplete.
  void Kill(KillEnd end = KillEnd::kStop);
  bool IsActive() const { return !killed_; }
  float duration() const { return duration_; }

 private:
  friend class TweenRunner;

  bool Step(float dt);  // false once finished or killed
  void Apply(float fraction);

  Ref<Object> target_;
  bool hasTarget_ = false;
  float duration_ = 0, delay_ = 0, elapsed_ = 0;
  Ease ease_ = Ease::kOutQuad;
  bool unscaled_ = false;
  int loops_ = 1, loopsDone_ = 0;
  LoopType loopType_ = LoopType::kRestart;
  bool started_ = false, killed_ = false;
  std::function<void()> begin_;       // captures the start value
  std::function<void(float)> apply_;  // eased fraction -> target
  std::function<void()> onUpdate_, onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

class TweenRunner {
 public:
  TweenPtr MoveLocalX(Object& target, float to, float duration);
  TweenPtr MoveLocalY(Object& target, float to, float duration);
  TweenPtr MoveLocal(Object& target, Vec3 to, float duration);
  TweenPtr Scale(Object& target, Vec3 to, float duration);
  TweenPtr RotateZ(Object& target, float to, float duration);
  // A value from..to; owner (may be null) bounds its life.
  TweenPtr Value(Object* owner, float from, float to, float duration,
                 std::function<void(float)> onValue);

  // Kills every tween of the object (and its children); returns how many.
  int Kill(Object& target, KillScope scope = KillScope::kTarget, KillEnd end = KillEnd::kStop);
  void Tick(float scaledDt, float unscaledDt);
  size_t count() const { return tweens_.size(); }

 private:
  TweenPtr Add(Object* target, float duration);
  std::vector<TweenPtr> tweens_;
};

}  // namespace engine
