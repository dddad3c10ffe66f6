/*
 * Moves the alpha of a canvas group from one end to the other, a step per frame. Begin finds or
 * adds the fader, Play sets the starting alpha and enables the component, and Update steps until 0
 * or 1 is reached, then calls back and disables it.
 */
#include "widgets/CanvasFader.h"

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"

CanvasFader* CanvasFader::Begin(engine::Object* target, Fade fade, float duration,
                                TimeScale timeScale, std::function<void()> onFinished) {
  if (!target) return nullptr;
  // An object's fader is reused: a Begin during a running fade restarts it and drops the earlier
  // callback uncalled.
  auto* f = target->GetComponent<CanvasFader>();
  if (!f) f = target->AddComponent<CanvasFader>();
  f->Play(fade, duration, timeScale, std::move(onFinished));
  return f;
}

void CanvasFader::Play(Fade fade, float duration, TimeScale timeScale,
                       std::function<void()> onFinished) {
  const bool isFadeOut = fade == Fade::Out;
  SetEnabled(true);
  if (!_canvasGroup) {
    _canvasGroup = object().GetComponent<engine::ui::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = object().AddComponent<engine::ui::CanvasGroup>();
  }
  _canvasGroup->alpha = isFadeOut ? 1.0f : 0.0f;
  _fadeState = isFadeOut ? FadeState::FadeOut : FadeState::FadeIn;
  _duration = duration;
  _ignoreTimeScale = timeScale == TimeScale::Ignore;
  _onFinished = std::move(onFinished);
}

void CanvasFader::Update() {
  if (_fadeState == FadeState::None || !_canvasGroup) return;
  const auto& t = engine::engine().time();
  const float dt = _ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
  // The share of the fade this frame covers: 0.02 s of 0.5 s is 0.04. A duration of zero or less
  // ends the fade in one step.
  const float step = _duration > 0 ? dt / _duration : 1.0f;
  _canvasGroup->alpha += _fadeState == FadeState::FadeIn ? step : -step;
  if (_canvasGroup->alpha > 0 && _canvasGroup->alpha < 1) return;
  _canvasGroup->alpha = _canvasGroup->alpha <= 0 ? 0.0f : 1.0f;
  auto done = std::move(_onFinished);
  _onFinished = {};
  if (done) done();
  _fadeState = FadeState::None;
  SetEnabled(false);
}
