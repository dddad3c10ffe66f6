#pragma once
// The registration of a scoped frame hook (Engine::AddScopedFrameHook).

#include <memory>
#include <utility>

namespace engine {

// Keeps a frame hook registered while it lives; destroying or resetting it
// unregisters the hook, which then never runs again. Movable, not copyable.
class FrameHookHandle {
 public:
  FrameHookHandle() = default;
  FrameHookHandle(FrameHookHandle&&) noexcept = default;
  // Unregisters the hook held before.
  FrameHookHandle& operator=(FrameHookHandle&&) noexcept = default;
  FrameHookHandle(const FrameHookHandle&) = delete;
  FrameHookHandle& operator=(const FrameHookHandle&) = delete;
  ~FrameHookHandle() = default;

  void reset() { token_.reset(); }

 private:
  friend class Engine;
  explicit FrameHookHandle(std::shared_ptr<void> token) : token_(std::move(token)) {}
  std::shared_ptr<void> token_;
};

}  // namespace engine
