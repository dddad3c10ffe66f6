#pragma once
// Whether the debug tools are shown: in a Debug build, or when the game was
// started with --debug. The simulator hides them, so a scenario sees on every
// build what a player of a release sees.

#include <optional>

namespace Vesk::Debug {

class DebugMode {
 public:
  static bool IsEnabled();
  // Shown or hidden whatever the build; nullopt: the build decides again.
  static void Force(std::optional<bool> on) { forced_ = on; }

 private:
  static inline std::optional<bool> forced_;
};

}  // namespace Vesk::Debug
