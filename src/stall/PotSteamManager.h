#pragma once
// Puffs of steam over the pot every few seconds while it holds food.

#include "engine/Component.h"
#include "engine/Scene.h"

class PotSteamManager : public engine::Component {
 public:
  static constexpr int STEAM_INTERVAL = 4;
  engine::Template _steamTemplate;

 protected:
  void Start() override;
};

class PotSteam : public engine::Component {
 public:
  static constexpr float ANIME_TIME = 10.0f;
  PotSteam();

 protected:
  void Start() override;

 private:
  void FadeOut();
};
