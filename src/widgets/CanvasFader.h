#pragma once
// Fades the canvas group of its object in or out, linearly, then calls back.

#include <functional>

#include "engine/Component.h"

namespace engine::ui {
class CanvasGroup;
}

// Which way a fade goes: Out from opaque to clear, In from clear to opaque.
enum class Fade { In, Out };
// Whether a fade steps by the scaled time (Follow) or the unscaled (Ignore).
enum class TimeScale { Follow, Ignore };

class CanvasFader : public engine::Component {
 public:
  enum class FadeState : int { None = 0, FadeIn = 1, FadeOut = 2 };

  // The target's fader (added when it has none), playing the fade.
  static CanvasFader* Begin(engine::Object* target, Fade fade, float duration, TimeScale timeScale,
                            std::function<void()> onFinished = {});
  void Play(Fade fade, float duration, TimeScale timeScale, std::function<void()> onFinished = {});

  FadeState state() const { return _fadeState; }

 protected:
  void Update() override;

 private:
  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  FadeState _fadeState = FadeState::None;
  float _duration = 0;
  bool _ignoreTimeScale = true;
  std::function<void()> _onFinished;
};
