/*
 * A repeating timer spawns a small batch of puffs under the manager's object while the served food
 * has time left. Each puff picks a random place, fades in as it rises and grows, then fades out
 * and destroys its own object.
 */
#include "stall/PotSteamManager.h"

#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "widgets/CanvasFader.h"

void PotSteamManager::Start() {
  engine::engine().timers().Interval(object(), static_cast<float>(STEAM_INTERVAL), [this] {
    if (Vesk::SaveData::SaveManager::Instance()->ServedFoodsAvailableTime <= 0 || !_steamTemplate)
      return;
    const int count = engine::engine().random().Range(2, 3);
    for (int i = 0; i < count; ++i) engine::Instantiate(_steamTemplate, &object(), false);
  });
}

PotSteam::PotSteam() {
  BindMethod("FadeOut", [this] { FadeOut(); });
}

void PotSteam::Start() {
  auto& eng = engine::engine();
  const float a = static_cast<float>(eng.random().RangeInclusive(-135, 134));
  const float b = static_cast<float>(eng.random().RangeInclusive(-190, -156));
  transform().localPosition = {a, b, 0};
  transform().localScale = {0.25f, 0.25f, 1};
  // The zero-length fade-out comes first so that the fade-in starts from invisible.
  CanvasFader::Begin(&object(), Fade::Out, 0, TimeScale::Follow);
  CanvasFader::Begin(&object(), Fade::In, 2.5f, TimeScale::Follow);
  // Starts 80 below its resting height: with b = -160 it begins at -240 and rises to -160.
  transform().localPosition.y = b - 80;
  eng.tweens().MoveLocalY(object(), b, ANIME_TIME)->SetEase(engine::Ease::kOutExpo);
  eng.tweens().Scale(object(), {1, 1, 1}, ANIME_TIME)->SetEase(engine::Ease::kOutExpo);
  // The 2.5 s here plus the 7.5 s fade-out equal ANIME_TIME, so the puff vanishes as its motion
  // ends.
  Invoke("FadeOut", 2.5f);
}

void PotSteam::FadeOut() {
  CanvasFader::Begin(&object(), Fade::Out, 7.5f, TimeScale::Follow,
                     [self = engine::Ref<PotSteam>(this)] {
                       if (auto* s = self.get()) engine::Destroy(&s->object());
                     });
}
