// The remote configuration against a real HTTP server on 127.0.0.1: fetched
// values change the game at the next read and survive a restart; every kind
// of failed fetch leaves the defaults, with its log line.

#include <httplib.h>

#include <atomic>
#include <thread>

#include "AdsFixture.h"
#include "services/ads/RemoteConfigDef.h"
#include "stall/GameManager.h"
#include "stall/reward/RewardButton.h"

namespace {

using Vesk::Ads::RemoteConfigDef;

struct Answer {
  Answer(int s = 200, std::string b = "", std::string retry = "", int delay = 0)
      : status(s), body(std::move(b)), retryAfter(std::move(retry)), delayMs(delay) {}
  int status;
  std::string body;
  std::string retryAfter;
  int delayMs;
};

class RemoteConfigTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      Answer a;
      {
        std::lock_guard lock(mutex);
        a = answer;
      }
      if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
      res.status = a.status;
      if (!a.retryAfter.empty()) res.set_header("Retry-After", a.retryAfter);
      res.set_content(a.body, "application/json");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/config");
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    saved = ads::RemoteConfigService::httpOptions;
    ads::RemoteConfigService::httpOptions.connectTimeout = std::chrono::milliseconds(500);
    ads::RemoteConfigService::httpOptions.totalTimeout = std::chrono::milliseconds(800);
  }
  void TearDown() override {
    if (sim.running()) sim.Quit();
    server.stop();
    thread.join();
    ads::RemoteConfigService::httpOptions = saved;
    AdsTest::TearDown();
  }
  void Serve(Answer a) {
    std::lock_guard lock(mutex);
    answer = std::move(a);
  }
  void BeginServed() {
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/config";
    Begin([url](ads::AdSettings& s) { s.remoteConfigUrl = url; });
  }
  RewardButton& button() { return *sim.gameManager()->_rewardButtonTemplate; }
  std::int64_t Read(const char* key) { return rc().GetLong(key); }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  Answer answer;
  std::atomic<int> hits{0};
  ads::HttpOptions saved;
};

TEST_F(RemoteConfigTest, FetchedValuesTakeEffectAtTheNextReadAndSurviveARestart) {
  Serve({200, R"({"AD_REWARD_FIRST_TIME_MIN": 3, "AD_REWARD_FIRST_TIME_MAX": 3,
                  "AD_INTERSTITIAL_INTERVAL_COUNT_MIN": 2, "AD_INTERSTITIAL_INTERVAL_COUNT_MAX": 2,
                  "AD_HOUSE_SHOW_RATE": 4294967395})"});
  BeginServed();
  sim.Start();
  EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time 2027-01-01T20:00:00"));
  sim.Frames(1, 1.0 / 45);
  EXPECT_EQ(ads().interstitialCounter(), 2);
  EXPECT_NEAR(button().totalTime(), 3.0f - 1.0f / 45, 1e-4) << "drawn from 3 to 3, one frame ago";
  // 64 bits read, the low 32 used: 2^32 + 99.
  EXPECT_EQ(rc().GetInt(Tolva::Ads::RemoteConfigDef::AD_HOUSE_SHOW_RATE), 99);
  EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_DISMISS_TIME), 180) << "unfetched keys keep defaults";

  // The next process reads the stored values before its own fetch ends.
  Serve({500, "", "", 0});
  sim.Quit();
  sim.Start(/*waitNetwork=*/false);
  EXPECT_EQ(Read(RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN), 2);
  sim.WaitNetwork(5);
  EXPECT_EQ(Read(RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN), 2)
      << "a failed fetch leaves the earlier activated values";
}

TEST_F(RemoteConfigTest, FailedFetchesLeaveTheDefaultsWithTheirLogLine) {
  struct Case {
    const char* name;
    Answer answer;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"throttled",
       {429, "", "120", 0},
       {"Fetch encountered an error.", "Fetch throttled until 2027-01-01T20:02:00"}},
      {"server error",
       {500, R"({"AD_REWARD_DISMISS_TIME": 1})"},
       {"Fetch failed for unknown reason"}},
      {"timeout",
       {200, R"({"AD_REWARD_DISMISS_TIME": 1})", "", 1500},
       {"Fetch failed for unknown reason"}},
      {"malformed",
       {200, R"({"AD_REWARD_DISMISS_TIME": )"},
       {"the document is not JSON", "Fetch failed for unknown reason"}},
      {"not an object", {200, "[180]"}, {"not a JSON object"}},
      {"not an integer",
       {200, R"({"AD_REWARD_DISMISS_TIME": "soon", "AD_REWARD_FIRST_TIME_MIN": 1.5})"},
       {"\"AD_REWARD_DISMISS_TIME\" is not an integer",
        "\"AD_REWARD_FIRST_TIME_MIN\" is not an integer", "Fetch completed successfully!"}},
      {"unknown key", {200, R"({"AD_REWARD_DISMISS": 1})"}, {"unknown key \"AD_REWARD_DISMISS\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.answer);
    BeginServed();
    log.Clear();
    sim.Start();
    sim.WaitNetwork(5);
    for (const auto& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_DISMISS_TIME), 180);
    EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN), 30);
    sim.Quit();
  }
}

TEST_F(RemoteConfigTest, AThrottledServiceIsNotAskedAgainUntilItsTimeHasPassed) {
  Serve({429, "", "60", 0});
  BeginServed();
  sim.Start();
  EXPECT_EQ(hits, 1);
  Serve({200, R"({"AD_REWARD_DISMISS_TIME": 5})"});
  rc().Fetch({});
  sim.WaitNetwork(5);
  EXPECT_EQ(hits, 1) << "still throttled";
  sim.RunFor(61);
  rc().Fetch([this](ads::TaskEnd) { rc().ActivateFetched(); });
  sim.WaitNetwork(5);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_DISMISS_TIME), 5);
}

TEST_F(RemoteConfigTest, OnlyHttpAndHttpsAreFetchedWithASizeCap) {
  Begin([](ads::AdSettings& s) { s.remoteConfigUrl = "file:///etc/passwd"; });
  sim.Start();
  EXPECT_TRUE(log.Contains("only http and https links are fetched"));
  EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_DISMISS_TIME), 180);
  const ads::HttpResult big = [&] {
    Serve({200, std::string(100 * 1024, ' ') + "{}"});
    return ads::HttpGet("http://127.0.0.1:" + std::to_string(port) + "/config");
  }();
  EXPECT_FALSE(big.transferred);
  EXPECT_NE(big.error.find("larger than"), std::string::npos) << big.error;
  const ads::HttpResult moved = ads::HttpGet("http://127.0.0.1:" + std::to_string(port) + "/moved");
  EXPECT_FALSE(moved.transferred) << "a redirect to another scheme is not followed";
}

}  // namespace
