#pragma once
// The fever incentive: for 2.25 s the seated guests pour out balloons
// (GameManager::IsFever); the popup fades after 1.5 s.

#include "engine/Component.h"

class FeverGuchiPopup : public engine::Component {
 public:
  static constexpr float INCENTIVE_GUCHI_END_TIME = 1.5f;
  static constexpr float kFeverEndTime = 2.25f;

 protected:
  void Start() override;
};
