#pragma once
// Weak references to engine objects and components. An object marked for
// destruction stops being live at once, although its memory lasts until the
// end of the frame; a Ref sees both.

#include <memory>

namespace engine {

struct Life {
  bool destroyed = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (!p) return;
    auto&& life = p->life();
    life_ = life;
    alive_ = life.get();
  }

  // While the weak count says the Life lives, its raw pointer is good: no
  // lock (two atomic operations) for each of the frame's many lookups.
  T* get() const { return !life_.expired() && !alive_->destroyed ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
    alive_ = nullptr;
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Life> life_;
  const Life* alive_ = nullptr;
};

}  // namespace engine
