#pragma once
// Interval and one-shot timers bound to an object's lifetime, and event
// subjects whose subscriptions can be bound the same way.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Object;

using TimerId = std::uint64_t;

class TimerRunner {
 public:
  // Calls fn every period seconds (first call one period after now) until
  // the owner is destroyed or the timer cancelled. At most one call a frame.
  TimerId Interval(Object& owner, float period, std::function<void()> fn, bool unscaled = false);
  // Calls fn once, delay seconds from now.
  TimerId After(Object& owner, float delay, std::function<void()> fn, bool unscaled = false);
  void Cancel(TimerId id);
  void BeginFrame(int frame) { frame_ = frame; }
  void Tick(float scaledDt, float unscaledDt);
  size_t count() const { return timers_.size(); }

 private:
  struct Entry {
    TimerId id;
    std::weak_ptr<Life> owner;
    float period, elapsed;
    bool repeat, unscaled, cancelled;
    int startFrame;
    std::function<void()> fn;
  };
  TimerId Add(Object& owner, float period, std::function<void()> fn, bool repeat, bool unscaled);
  std::vector<Entry> timers_;
  TimerId nextId_ = 1;
  int frame_ = 0;
};

template <class T>
class Subject {
 public:
  using Id = std::uint64_t;
  // owner (optional) ends the subscription when it is destroyed.
  Id Subscribe(std::function<void(const T&)> fn, const std::shared_ptr<Life>& owner = nullptr) {
    subs_.push_back({next_, owner, owner != nullptr, std::move(fn)});
    return next_++;
  }
  void Unsubscribe(Id id) {
    std::erase_if(subs_, [id](const Sub& s) { return s.id == id; });
  }
  void OnNext(const T& value) {
    auto snapshot = subs_;
    for (auto& s : snapshot) {
      if (s.bound) {
        auto l = s.owner.lock();
        if (!l || l->destroyed) continue;
      }
      s.fn(value);
    }
    std::erase_if(subs_, [](const Sub& s) {
      if (!s.bound) return false;
      auto l = s.owner.lock();
      return !l || l->destroyed;
    });
  }
  size_t count() const { return subs_.size(); }

 private:
  struct Sub {
    Id id;
    std::weak_ptr<Life> owner;
    bool bound;
    std::function<void(const T&)> fn;
  };
  std::vector<Sub> subs_;
  Id next_ = 1;
};

}  // namespace engine
