#pragma once

#include <memory>
#include <utility>

namespace engine {

// Keeps a frame hook registered while it lives; destroying or resetting it
// unregisters the hook, which then never runs again. Movable, not copyable.
class FrameHookHandle {
 public:
  FrameHookHandle() = default;
  void reset() { token_.reset(); }

 private:
  friend class Engine;
  explicit FrameHookHandle(std::shared_ptr<void> token) : token_(std::move(token)) {}
  std::shared_ptr<void> token_;
};

}  // namespace engine
