#pragma once
// Timed routines as C++20 coroutines:
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds{0.5f};
//     co_await engine::WaitForEndOfFrame{};
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait; the engine resumes it after
// the frame's updates (or at the end of the frame), on scaled time unless the
// wait says otherwise.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Scheduled.h"

namespace engine {

class Component;

struct WaitForSeconds {
  float seconds = 0;
  bool unscaled = false;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

struct RoutineWait {
  enum class Kind { kNextFrame, kSeconds, kEndOfFrame, kUntil } kind = Kind::kNextFrame;
  float remaining = 0;
  bool unscaled = false;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      wait = {RoutineWait::Kind::kSeconds, w.seconds, w.unscaled, {}};
      return {};
    }
    std::suspend_always await_transform(WaitForEndOfFrame) {
      wait = {RoutineWait::Kind::kEndOfFrame, 0, false, {}};
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = {RoutineWait::Kind::kNextFrame, 0, false, {}};
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = {RoutineWait::Kind::kUntil, 0, false, std::move(w.condition)};
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

using RoutineId = std::uint64_t;

// Runs the routines of all components.
class RoutineRunner {
 public:
  ~RoutineRunner();
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  // After the updates: next-frame, seconds and condition waits.
  void BeginFrame(int frame) { frame_ = frame; }
  void Tick(float scaledDt, float unscaledDt);
  void TickEndOfFrame();
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    const Component* owner;
    Scheduled slot;
  };
  void Resume(Entry& e);
  void Sweep();

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int frame_ = 0;
};

}  // namespace engine
