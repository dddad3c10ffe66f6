#pragma once
// Event subjects: OnNext calls every subscriber in subscription order.
// A subscription bound to an owner ends when the owner is destroyed; the
// subscriber is then never called again. Subscribing or unsubscribing during
// OnNext takes effect from the next value.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"

namespace engine {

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
