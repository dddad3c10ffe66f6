#pragma once
// The ad controller: banner and interstitial requests from the screens.

#include "engine/SingletonComponent.h"

class GoogleAdsMob : public engine::SingletonComponent<GoogleAdsMob> {
 public:
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
};
