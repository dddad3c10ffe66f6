/*
 * Keeps a banner, an interstitial and a rewarded video on request at the LocalAdNetwork and passes
 * the game's show calls on to it. Start requests all three and hooks the reward and close events;
 * a closed interstitial or video leads to a request for the next one. Interstitials are paced by a
 * counter drawn from a configured range: calls to ShowInterstitial lower it, and when it runs out
 * the ad is shown if loaded and a new count is drawn.
 */
#include "services/ads/GoogleAdsMob.h"

#include <algorithm>
#include <cstdint>

#include "data/master/JsonManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/ads/AdSettings.h"
#include "services/ads/RemoteConfigDef.h"
#include "services/ads/RemoteConfigService.h"

using ads::LocalAdNetwork;
using engine::Log;
using Vesk::Ads::RemoteConfigDef;

// A missing manager or key gives an empty string, and the request still goes out with that as its
// unit id.
std::string GoogleAdsMob::UnitId(const char* key) {
  auto* json = Vesk::Json::JsonManager::Instance();
  const std::string* id = json ? json->Ids().Find(key) : nullptr;
  return id ? *id : std::string();
}

void GoogleAdsMob::Start() {
  auto* net = LocalAdNetwork::Instance();
  if (!net) return;
  net->Initialize(ads::AdSettings::Current().publisherId);
  net->InitializeSecondNetwork();
  RequestBanner();
  RequestInterstitial();
  _rewardBasedVideo = net;
  RequestRewardedVideo();
  // The network keeps these callbacks and may outlive this object, so they hold a Ref and check it
  // on each event instead of capturing this.
  engine::Ref<GoogleAdsMob> self(this);
  net->onRewarded = [self](const std::string& type, double amount) {
    if (auto* me = self.get()) me->HandleRewardBasedVideoRewarded(type, amount);
  };
  net->onVideoClosed = [self] {
    if (auto* me = self.get()) me->HandleRewardBasedVideoClosed();
  };
}

// ---- banner --------------------------------------------------------------------

void GoogleAdsMob::RequestBanner() {
  auto* net = LocalAdNetwork::Instance();
  if (!net) return;
  _bannerView = net->CreateBanner(UnitId("AD_ADMOB_BANNER_ID_ANDROID"), ads::AdSize::kBanner,
                                  ads::AdPosition::kBottom);
  net->LoadBanner(_bannerView);
}

void GoogleAdsMob::ShowBanner() {
  Log::Debug("Show Banner");
  // The id is set as soon as a banner is requested, so a second call while the first is still
  // loading does not create another.
  if (_bannerView == 0) RequestBanner();
}

void GoogleAdsMob::HideBanner() {
  Log::Debug("Hide Banner");
  if (_bannerView == 0) return;
  if (auto* net = LocalAdNetwork::Instance()) net->DestroyBanner(_bannerView);
  _bannerView = 0;
}

bool GoogleAdsMob::bannerShown() const {
  auto* net = LocalAdNetwork::Instance();
  return _bannerView != 0 && net && net->bannerShown(_bannerView);
}

// ---- interstitial ----------------------------------------------------------------

void GoogleAdsMob::RequestInterstitial() {
  Log::Debug("Request interstitial");
  auto* net = LocalAdNetwork::Instance();
  if (!net) return;
  engine::Ref<GoogleAdsMob> self(this);
  // Runs when the interstitial is closed. The used one is destroyed first, while _interstitial
  // still holds its id; the new request then overwrites that id.
  const auto id = net->CreateInterstitial(UnitId("AD_ADMOB_INTERSTITIAL_ID_ANDROID"), [self] {
    auto* me = self.get();
    if (!me) return;
    if (auto* n = LocalAdNetwork::Instance()) n->DestroyInterstitial(me->_interstitial);
    me->RequestInterstitial();
  });
  _interstitial = id;
  net->LoadInterstitial(id);
  ResetInterstitialCounter();
}

// Called for a newly requested interstitial and after a turn has been used up. With a range of 3
// to 5 the next turn comes on the third, fourth or fifth call of ShowInterstitial.
void GoogleAdsMob::ResetInterstitialCounter() {
  using ads::RemoteConfigService;
  const int lo = RemoteConfigService::ValueOf(RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN);
  const int hi = RemoteConfigService::ValueOf(RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX);
  _interstitialCounter = ads::LocalAdNetwork::Draws().RangeInclusive(lo, hi);
}

void GoogleAdsMob::ShowInterstitial() {
  Log::Debug("Show interstitial : {}", _interstitialCounter);
  // In 64 bits: a counter drawn at the 32-bit floor must not wrap to its top.
  const std::int64_t left = std::int64_t{_interstitialCounter} - 1;
  _interstitialCounter = static_cast<std::int32_t>(std::max<std::int64_t>(left, INT32_MIN));
  // A count of 3 lets two calls pass, with 2 and then 1 left, and acts on the third. A count of
  // zero or less acts on the very next call.
  if (left > 0) return;
  auto* net = LocalAdNetwork::Instance();
  if (net && net->IsInterstitialLoaded(_interstitial)) net->ShowInterstitial(_interstitial);
  // Redrawn even when nothing was loaded, so a missed turn is skipped and not held over to the
  // next call.
  ResetInterstitialCounter();
}

// ---- rewarded video --------------------------------------------------------------

bool GoogleAdsMob::IsRewardVideoLoaded() const {
  // The pointer is null until Start has found a network, which also makes ShowRewardedVideo do
  // nothing before then.
  return _rewardBasedVideo && _rewardBasedVideo->IsRewardedVideoLoaded();
}

void GoogleAdsMob::RequestRewardedVideo() {
  if (auto* net = LocalAdNetwork::Instance())
    net->LoadRewardedVideo(UnitId("AD_ADMOB_VIDEO_ID_ANDROID"));
}

void GoogleAdsMob::ShowRewardedVideo() {
  Log::Debug("Show rewarded video");
  if (!IsRewardVideoLoaded()) return;
  // Both flags describe the video now starting. When none is loaded, the return above leaves the
  // outcome of the last one in place.
  IsRewarded = false;
  IsRewardFinished = false;
  _rewardBasedVideo->ShowRewardedVideo();
}

void GoogleAdsMob::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  Log::DebugText("User rewarded with: " + fmt::format("{}", amount) + " " + type);
  IsRewarded = true;
}

// The reward event comes while the video is still up, so IsRewarded is settled by the time
// IsRewardFinished turns true. A video closed early ends with finished set and rewarded still
// false.
void GoogleAdsMob::HandleRewardBasedVideoClosed() {
  Log::Debug("HandleRewardBasedVideoClosed");
  RequestRewardedVideo();
  IsRewardFinished = true;
}
