#pragma once
// The reward dialog: offers the rewarded video; watched to its reward, it
// draws one incentive at even odds (money or a fever) into the "FeverLayer".

#include <cstdint>

#include "engine/Component.h"
#include "engine/Scene.h"

class GoogleAdsMob;

class RewardPopup : public engine::Component {
 public:
  enum class Incentive : std::int32_t { Money = 0, Guchi = 1 };

  engine::Template _feverMoneyPopupTemplate;
  engine::Template _feverGuchiPopupTemplate;
  // The player asked for the video.
  bool isStarted = false;

  void OnClickRewardYes();
  void OnClickRewardNo();
  void OnCompleteRewardVideo();

 protected:
  void Start() override;
  void Update() override;

 private:
  GoogleAdsMob* _googleAdsMob = nullptr;
  bool _done = false;
};
