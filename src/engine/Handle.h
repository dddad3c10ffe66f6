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
    if (p) life_ = p->life();
  }

  T* get() const {
    auto l = life_.lock();
    return (l && !l->destroyed) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Life> life_;
};

}  // namespace engine
