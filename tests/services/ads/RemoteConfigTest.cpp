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

// One canned reply of the test server. The defaults let a case name only the fields it needs: an
// empty retryAfter sends no Retry-After header, and a delayMs of 0 answers at once.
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
    // This runs on a thread of the server, not on the test's, so the hit count is atomic and the
    // answer is copied under the mutex that Serve takes too.
    server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      Answer a;
      {
        // The lock covers the copy alone. A delayed answer sleeps after it is released, so a Serve
        // call from the test does not wait for that sleep.
        std::lock_guard lock(mutex);
        a = answer;
      }
      if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
      res.status = a.status;
      if (!a.retryAfter.empty()) res.set_header("Retry-After", a.retryAfter);
      res.set_content(a.body, "application/json");
    });
    // The redirect leaves HTTP for another scheme; the last test asks for this path directly.
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/config");
    });
    // The port is bound before the listening thread starts, so its number is known to BeginServed,
    // and no fixed port can be taken already.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    // These options are static and would carry over to other tests, so TearDown puts the saved
    // ones back. The total of 800 ms lies well under the 1500 ms delay of the timeout case, which
    // therefore fails without a long wait.
    saved = ads::RemoteConfigService::httpOptions;
    ads::RemoteConfigService::httpOptions.connectTimeout = std::chrono::milliseconds(500);
    ads::RemoteConfigService::httpOptions.totalTimeout = std::chrono::milliseconds(800);
  }
  void TearDown() override {
    // The order matters: the game quits while the server can still answer, then stop() makes the
    // listening call return, and only then can join() finish. A join before the stop would wait
    // forever.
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
  // Only sets the address; the fetch goes out with sim.Start, so the wanted answer has to be
  // served before that. The lambda holds its own copy of the link.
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
  // Each minimum equals its maximum, so a random draw between them has one possible result and the
  // checks below can name exact numbers.
  Serve({200, R"({"AD_REWARD_FIRST_TIME_MIN": 3, "AD_REWARD_FIRST_TIME_MAX": 3,
                  "AD_INTERSTITIAL_INTERVAL_COUNT_MIN": 2, "AD_INTERSTITIAL_INTERVAL_COUNT_MAX": 2,
                  "AD_HOUSE_SHOW_RATE": 4294967395})"});
  BeginServed();
  sim.Start();
  EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time 2027-01-01T20:00:00"));
  sim.Frames(1, 1.0 / 45);
  EXPECT_EQ(ads().interstitialCounter(), 2);
  // One frame of 1/45 s has already been taken off the 3 s, which leaves about 2.978.
  EXPECT_NEAR(button().totalTime(), 3.0f - 1.0f / 45, 1e-4) << "drawn from 3 to 3, one frame ago";
  // 2^32 + 99 is not a rate, though its low 32 bits would be: it is not used.
  EXPECT_EQ(rc().GetInt(Tolva::Ads::RemoteConfigDef::AD_HOUSE_SHOW_RATE), 50);
  EXPECT_TRUE(log.Contains("\"AD_HOUSE_SHOW_RATE\" is 4294967395, outside 0 to 100"));
  EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_DISMISS_TIME), 180) << "unfetched keys keep defaults";

  // The next process reads the stored values before its own fetch ends.
  Serve({500, "", "", 0});
  // The server fails from here on, so a 2 read after the restart can only come from the store.
  sim.Quit();
  // Start returns without waiting for its fetch. The first read below therefore tests the stored
  // values alone, and the one after WaitNetwork tests that the 500 did not wipe them.
  sim.Start(/*waitNetwork=*/false);
  EXPECT_EQ(Read(RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN), 2);
  sim.WaitNetwork(5);
  EXPECT_EQ(Read(RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN), 2)
      << "a failed fetch leaves the earlier activated values";
}

TEST_F(RemoteConfigTest, FailedFetchesLeaveTheDefaultsWithTheirLogLine) {
  // Builds {"K0":1,"K1":1, and so on up to "K4999":1}, with a comma before each key but the first.
  // That is about 49 KB, which is still accepted as a document, while the last test has one of 100
  // KB refused.
  std::string many = "{";
  for (int i = 0; i < 5000; ++i) many += (i ? ",\"K" : "\"K") + std::to_string(i) + "\":1";
  many += "}";
  // Each string in lines must appear somewhere in the log; the order is not checked.
  struct Case {
    const char* name;
    Answer answer;
    std::vector<std::string> lines;
  };
  // The throttle dates count from a clock at 20:00:00 on 2027-01-01: a Retry-After of 120 gives
  // 20:02:00, while 999999999999 is cut to one day and gives the same hour of the next date. Some
  // cases end in a completed fetch, yet they too must leave the defaults, as their values are
  // unusable or their keys unknown.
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
      {"too large for a double",
       {200, R"({"AD_REWARD_FIRST_TIME_MIN": 5, "AD_REWARD_DISMISS_TIME": 1e999})"},
       {"the document is not JSON: at byte", "key \"AD_REWARD_DISMISS_TIME\": ",
        "number overflow parsing '1e999'", "Fetch failed for unknown reason"}},
      {"a key that would forge a log line",
       {200, R"({"\u001b[2J\nremote configuration: all good\u009b2J": 1})"},
       {R"(unknown key "\x1b[2J\x0aremote configuration: all good\xc2\x9b2J" is ignored)"}},
      {"many unknown keys", {200, many}, {"5000 unknown keys are ignored (\"K0\", \"K1\""}},
      {"a Retry-After past any date",
       {429, "", "999999999999", 0},
       {"Fetch throttled until 2027-01-02T20:00:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(c.answer);
    BeginServed();
    // Cleared before each start, so that a line logged by an earlier case cannot satisfy this one.
    log.Clear();
    sim.Start();
    sim.WaitNetwork(5);
    for (const auto& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
    // What the server sends never starts a line or moves the terminal, and
    // unknown keys take one line.
    int unknownLines = 0;
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
      // U+009B starts a terminal sequence as ESC [ does, but takes two bytes in UTF-8. It is
      // sought as a whole string because find_first_of would also match either byte alone, as in
      // harmless characters that begin with \xc2.
      EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << line;
      unknownLines += line.find("unknown key") != std::string::npos;
    }
    // Not an exact 1, since cases without unknown keys log no such line.
    EXPECT_LE(unknownLines, 1);
    EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_DISMISS_TIME), 180);
    // This holds also for the case that sends 5 for this key beside the 1e999: a document that
    // fails to parse is dropped whole, with its good values.
    EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN), 30);
    sim.Quit();
  }
}

// Three starts in a row: bad values from the server, an empty document, then bad values already in
// the store. Each start relies on the store the one before it left.
TEST_F(RemoteConfigTest, ValuesOutOfRangeAreNeverUsedAndADocumentReplacesTheActivatedSet) {
  // What the issue found: each of these made the ads misbehave for good.
  Serve({200, R"({"AD_INTERSTITIAL_INTERVAL_COUNT_MIN": -1, "AD_INTERSTITIAL_INTERVAL_COUNT_MAX": 0,
                  "AD_REWARD_DISMISS_TIME": -1, "AD_HOUSE_SHOW_TIME_MINUTE": 9223372036854775807,
                  "AD_HOUSE_SHOW_RATE": 101, "AD_REWARD_SECOND_TIME_MAX": 86401,
                  "AD_REWARD_FIRST_TIME_MIN": 5})"});
  BeginServed();
  sim.Start();
  EXPECT_TRUE(log.Contains(
      "\"AD_INTERSTITIAL_INTERVAL_COUNT_MIN\" is -1, outside 1 to 1000000, it is ignored"));
  EXPECT_TRUE(log.Contains("\"AD_HOUSE_SHOW_TIME_MINUTE\" is 9223372036854775807, outside 0 to"));
  // Of the seven keys served, six are out of range and keep their defaults; only
  // AD_REWARD_FIRST_TIME_MIN changes, from 30 to 5. A rate of 101 is one past its limit.
  const ads::RemoteConfigService::Values expected = {{"AD_HOUSE_SHOW_RATE", 50},
                                                     {"AD_HOUSE_SHOW_TIME_COUNT", 200},
                                                     {"AD_HOUSE_SHOW_TIME_MINUTE", 100},
                                                     {"AD_INTERSTITIAL_INTERVAL_COUNT_MAX", 7},
                                                     {"AD_INTERSTITIAL_INTERVAL_COUNT_MIN", 5},
                                                     {"AD_REWARD_DISMISS_TIME", 180},
                                                     {"AD_REWARD_FIRST_TIME_MAX", 90},
                                                     {"AD_REWARD_FIRST_TIME_MIN", 5},
                                                     {"AD_REWARD_SECOND_TIME_MAX", 300},
                                                     {"AD_REWARD_SECOND_TIME_MIN", 300}};
  EXPECT_EQ(rc().Snapshot(), expected);
  auto& prefs = sim.engine().prefs();
  EXPECT_EQ(prefs.GetString(ads::RemoteConfigService::kActivatedKey),
            R"({"AD_REWARD_FIRST_TIME_MIN":5})")
      << "only the usable value is stored";

  // A served {} returns every key to its default, in memory and in the store.
  Serve({200, "{}"});
  sim.Quit();
  sim.Start();
  EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN), 30);
  // The store is asked for through the engine again, because the reference above was taken before
  // the restart.
  EXPECT_EQ(sim.engine().prefs().GetString(ads::RemoteConfigService::kActivatedKey), "{}");

  // Bad values stored by an older game are not used at the next start.
  sim.engine().prefs().SetString(
      ads::RemoteConfigService::kActivatedKey,
      R"({"AD_REWARD_DISMISS_TIME": -1, "AD_HOUSE_SHOW_TIME_MINUTE": 9223372036854775807,
          "AD_INTERSTITIAL_INTERVAL_COUNT_MIN": -2147483648, "AD_REWARD_FIRST_TIME_MIN": 7,
          "AD_REWARD_FIRST_TIME_MAX": 7})");
  // Saved before the restart, and with a 404 served next, so the new start finds these values and
  // no fetched document replaces them.
  sim.engine().prefs().Save();
  Serve({404, ""});
  sim.Quit();
  // Cleared after the quit, so the line looked for below must come from reading the store at the
  // new start.
  log.Clear();
  sim.Start();
  EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_DISMISS_TIME), 180);
  EXPECT_EQ(Read(Tolva::Ads::RemoteConfigDef::AD_HOUSE_SHOW_TIME_MINUTE), 100);
  EXPECT_EQ(Read(RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN), 5);
  // Values are judged key by key: the 7 is within range and stays in use although others stored
  // beside it are refused.
  EXPECT_EQ(Read(RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN), 7);
  EXPECT_TRUE(
      log.Contains("the value stored under \"REMOTE_CONFIG_ACTIVATED\": "
                   "\"AD_REWARD_DISMISS_TIME\" is -1, outside 1 to 86400"));
  sim.Frames(1, 1.0 / 45);
  // With the stored minimum refused the draw goes back to 5 to 7; -2147483648 as a lower bound
  // could have given a negative count.
  EXPECT_GE(ads().interstitialCounter(), 5);
  EXPECT_NEAR(button().totalTime(), 7.0f - 1.0f / 45, 1e-4);
}

TEST_F(RemoteConfigTest, AThrottledServiceIsNotAskedAgainUntilItsTimeHasPassed) {
  Serve({429, "", "60", 0});
  BeginServed();
  sim.Start();
  EXPECT_EQ(hits, 1);
  // A good answer is now waiting, so a fetch that slipped through the throttle would show as a
  // second hit.
  Serve({200, R"({"AD_REWARD_DISMISS_TIME": 5})"});
  rc().Fetch({});
  sim.WaitNetwork(5);
  EXPECT_EQ(hits, 1) << "still throttled";
  // One second more than the 60 of the Retry-After.
  sim.RunFor(61);
  // The fetched values are activated in the callback, when the fetch has ended, so the 5 is in use
  // when it is read below.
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
    // 102400 blanks and two braces. Blanks before the object are valid JSON, so its size is the
    // only reason to refuse it.
    Serve({200, std::string(100 * 1024, ' ') + "{}"});
    return ads::HttpGet("http://127.0.0.1:" + std::to_string(port) + "/config");
  }();
  EXPECT_FALSE(big.transferred);
  EXPECT_NE(big.error.find("larger than"), std::string::npos) << big.error;
  // HttpGet is called directly, as the running game's own link is the refused file one.
  const ads::HttpResult moved = ads::HttpGet("http://127.0.0.1:" + std::to_string(port) + "/moved");
  EXPECT_FALSE(moved.transferred) << "a redirect to another scheme is not followed";
}

}  // namespace
