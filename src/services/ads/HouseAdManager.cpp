/*
 * Decides when its scene starts whether the house ad appears, then either unloads that scene or
 * puts up a dialog with a banner from the LocalAdNetwork. The decision passes a first-run marker,
 * a reachability check, a random rate and a counted time window; the marker and the window live in
 * the preferences. CloseDialog is the common way out for refusals, the close button and the back
 * key, and it gives back the key claim and the banner before the scene goes.
 */
#include "services/ads/HouseAdManager.h"

#include <charconv>
#include <string>

#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/PlatformServices.h"
#include "services/ads/AdSettings.h"
#include "services/ads/RemoteConfigDef.h"
#include "services/ads/RemoteConfigService.h"

namespace Tolva::Ads {

using engine::Log;

namespace {
// The replaceable function wins when one is set; otherwise the platform is asked.
bool Reachable() {
  if (HouseAdManager::isNetworkReachable) return HouseAdManager::isNetworkReachable();
  return platform::PlatformServices::internetReachability() !=
         platform::NetworkReachability::kNotReachable;
}
}  // namespace

void HouseAdManager::Awake() {
  // Both objects start hidden, so neither shows before Start has decided.
  if (_localBanner) _localBanner->SetActive(false);
  if (_dialog) _dialog->SetActive(false);
}

void HouseAdManager::Start() {
  auto& prefs = engine::engine().prefs();
  // A stored 0 means the first run: the marker is set and saved, and an ad is considered only when
  // the scene starts again.
  if (prefs.GetInt(HouseAdPrefDef::HOUSEAD_INIT) == 0) {
    prefs.SetInt(HouseAdPrefDef::HOUSEAD_INIT, 1);
    prefs.Save();
    CloseDialog();
    return;
  }
  // The order matters. IsShowHouseAd counts a showing whenever it returns true, so an offline
  // start has to be turned away before it is asked.
  if (!Reachable() || !IsShowHouseAd()) {
    CloseDialog();
    return;
  }
  if (_dialog) _dialog->SetActive(true);
  _backKey.emplace();
  auto* net = ads::LocalAdNetwork::Instance();
  // With no network at all the local picture stands in at once; otherwise it appears only when the
  // banner reports a failed load.
  if (!net) {
    if (_localBanner) _localBanner->SetActive(true);
    return;
  }
  auto* json = Vesk::Json::JsonManager::Instance();
  const std::string* unit = json ? json->Ids().Find("AD_ADMOB_BANNER_HOUSE_ID_ANDROID") : nullptr;
  // The load is answered later, possibly after this component is gone, so the callbacks go through
  // a Ref.
  engine::Ref<HouseAdManager> self(this);
  _bannerView = net->CreateBanner(
      unit ? *unit : "", ads::AdSize::kMediumRectangle, ads::AdPosition::kCenter,
      [self] {
        if (auto* me = self.get(); me && me->_dialog) me->_dialog->SetActive(true);
      },
      [self] {
        if (auto* me = self.get(); me && me->_localBanner) me->_localBanner->SetActive(true);
      });
  net->LoadBanner(_bannerView);
}

void HouseAdManager::Update() {
  if (_backKey && _backKey->IsDown()) CloseDialog();
}

// Runs as the component hook and is also called from CloseDialog. Zeroing the id makes a second
// run do nothing.
void HouseAdManager::OnDisable() {
  _backKey.reset();
  if (_bannerView == 0) return;
  if (auto* net = ads::LocalAdNetwork::Instance()) net->DestroyBanner(_bannerView);
  _bannerView = 0;
}

bool HouseAdManager::bannerShown() const {
  auto* net = ads::LocalAdNetwork::Instance();
  return _bannerView != 0 && net && net->bannerShown(_bannerView);
}

void HouseAdManager::OnClickClosed() {
  CloseDialog();
}

void HouseAdManager::OnClickBanner() {
  const std::string& url = ads::AdSettings::Current().storePageUrl;
  auto* services = platform::PlatformServices::CurrentOrNull();
  if (!services || !services->OpenLink(url)) Log::Error("cannot open the link {}", url);
}

void HouseAdManager::CloseDialog() {
  // The flag is not cleared again, so a further click or key press cannot unload the scene twice.
  if (_closing) return;
  _closing = true;
  _backKey.reset();
  // The banner goes with the dialog, not a frame later with the scene.
  OnDisable();
  auto& eng = engine::engine();
  if (eng.GetSceneByName(kSceneName)) eng.UnloadScene(kSceneName);
}

bool HouseAdManager::IsShowHouseAd() {
  using ads::RemoteConfigService;
  auto& eng = engine::engine();
  auto& prefs = eng.prefs();
  const int rate = RemoteConfigService::ValueOf(RemoteConfigDef::AD_HOUSE_SHOW_RATE);
  // The draw passes when it is not above the rate. A rate of 0 refuses all draws, 30 lets 30 of
  // the 99 values through, and 99 or more lets all of them through.
  if (ads::LocalAdNetwork::Draws().RangeInclusive(1, 99) > rate) return false;
  const std::int64_t now = eng.clock().NowTicks() / engine::kTicksPerSecond;
  const std::string startText = prefs.GetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME, "0");
  std::int64_t start = 0;
  if (std::from_chars(startText.data(), startText.data() + startText.size(), start).ec !=
      std::errc())
    start = 0;  // an unreadable stamp opens a new window
  int count = prefs.GetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT, 0);
  const std::int32_t minutes =
      RemoteConfigService::ValueOf(RemoteConfigDef::AD_HOUSE_SHOW_TIME_MINUTE);
  // Minutes become seconds, so 60 gives 3600. The product is taken unsigned because a very large
  // setting would overflow a signed int, which is undefined; unsigned it wraps.
  const std::int32_t window = static_cast<std::int32_t>(static_cast<std::uint32_t>(minutes) * 60u);
  // The stamp marks the first showing of a window, not the latest. With 3600 seconds and a limit
  // of 2, showings at 0 and 600 seconds after the stamp are counted, one at 1200 is refused, and
  // one at 3601 opens a new window with a count of 1. That opening showing is not checked against
  // the limit.
  if (now - start > window) {
    prefs.SetString(HouseAdPrefDef::HOUSEAD_SHOW_TIME, std::to_string(now));
    count = 1;
  } else {
    if (count >= RemoteConfigService::ValueOf(RemoteConfigDef::AD_HOUSE_SHOW_TIME_COUNT))
      return false;
    count += 1;
  }
  // Reached only when the ad will be shown, so refused attempts leave the stored count alone.
  prefs.SetInt(HouseAdPrefDef::HOUSEAD_SHOW_COUNT, count);
  prefs.Save();
  return true;
}

}  // namespace Tolva::Ads
