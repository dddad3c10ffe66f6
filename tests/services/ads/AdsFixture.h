#pragma once
// The game through the simulator, with the ad settings of each case and the
// debug log recorded.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/ads/AdSettings.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigService.h"
#include "sim/Simulator.h"

namespace adstest {

class AdsTest : public ::testing::Test {
 public:
  GoogleAdsMob& ads() { return *sim.engine().FindFirst<GoogleAdsMob>(); }
  ads::LocalAdNetwork& net() { return *sim.engine().FindFirst<ads::LocalAdNetwork>(); }
  ads::RemoteConfigService& rc() { return *sim.engine().FindFirst<ads::RemoteConfigService>(); }

 protected:
  static sim::SimOptions Options() {
    sim::SimOptions o;
    o.assetRoot = YATAI_TEST_ASSET_DIR;
    return o;
  }
  // Installs the shipped settings changed by edit, and begins a run.
  void Begin(const std::function<void(ads::AdSettings&)>& edit = {}, std::uint64_t seed = 7) {
    ads::AdSettings s = ads::AdSettings::Load(YATAI_TEST_ASSET_DIR, std::nullopt);
    s.remoteConfigUrl.clear();
    if (edit) edit(s);
    ads::AdSettings::Install(s);
    sim::Scenario sc;
    sc.seed = seed;
    sc.clock = *engine::LocalDateTime::Parse(sim::kDefaultClock);
    sim.Begin(sc);
  }
  void TearDown() override { ads::AdSettings::Install(std::nullopt); }

  sim::Simulator sim{Options()};
  // After the simulator, which quiets the log.
  engine::LogCapture log;
};

}  // namespace adstest
