#include "services/ads/GoogleAdsMob.h"

void GoogleAdsMob::ShowBanner() {
  engine::Log::Debug("ShowBanner");
}

void GoogleAdsMob::HideBanner() {
  engine::Log::Debug("HideBanner");
}

void GoogleAdsMob::ShowInterstitial() {
  engine::Log::Debug("ShowInterstitial");
}
