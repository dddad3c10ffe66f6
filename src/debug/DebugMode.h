#pragma once
// Whether the debug tools are shown: in a Debug build, or when the game was
// started with --debug.

namespace Vesk::Debug {

class DebugMode {
 public:
  static bool IsEnabled();
  static void Force(bool on) { forced_ = on; }

 private:
  static inline bool forced_ = false;
};

}  // namespace Vesk::Debug
