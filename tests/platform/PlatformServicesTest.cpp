/*
 * Checks how the platform layer passes window events, quitting and links on to the engine and the
 * system, and how it reads routes, names and directories. The fixture tests share a setup with one
 * Recorder in the engine, whose log shows what game objects are told. The plain TEST cases call
 * static or free functions and need no fixture; those that change environment variables put them
 * back or unset them, because the whole process shares them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../engine/EngineFixture.h"
#include "engine/render/Renderer.h"
#include "platform/PlatformServices.h"
#include "platform/XdgDirs.h"

using namespace platform;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

class PlatformServicesTest : public enginetest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    services = std::make_unique<PlatformServices>(*eng);
    Root("listener")->AddComponent<enginetest::Recorder>(&log, "r");
    Frames(1);
    // The first frame may log startup calls; clearing them leaves only what the test itself
    // causes.
    log.clear();
  }
  void TearDown() override {
    services.reset();
    EngineFixture::TearDown();
  }
  std::unique_ptr<PlatformServices> services;
  Strings log;
};

TEST_F(PlatformServicesTest, PausesWhileMinimisedAndIgnoresFocus) {
  std::vector<bool> told;
  services->onPauseChanged = [&](bool p) { told.push_back(p); };
  const struct {
    AppEvent event;
    bool paused;
  } steps[] = {
      {AppEvent::kFocusLost, false},  // Alt-Tab: still on screen
      {AppEvent::kMinimized, true},  {AppEvent::kFocusGained, true}, {AppEvent::kRestored, false},
      {AppEvent::kRestored, false},  {AppEvent::kMinimized, true},   {AppEvent::kRestored, false},
  };
  // Seven events make four changes: focus alone neither pauses nor resumes, even while minimised,
  // and the second kRestored finds the game already running.
  for (const auto& s : steps) {
    services->OnAppEvent(s.event);
    EXPECT_EQ(services->paused(), s.paused);
    EXPECT_EQ(eng->paused(), s.paused);
  }
  // Each change is told once.
  EXPECT_EQ(log, (Strings{"r.Pause", "r.Resume", "r.Pause", "r.Resume"}));
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

// The window's own minimised signal that follows changes nothing more; the
// restore brings the game back.
TEST_F(PlatformServicesTest, MovingToTheBackgroundMinimisesAndPausesOnce) {
  int minimised = 0;
  // Counts the requests; no window is needed.
  services->minimizeWindow = [&] { ++minimised; };
  services->MoveTaskToBack();
  services->OnAppEvent(AppEvent::kMinimized);
  EXPECT_EQ(minimised, 1);
  EXPECT_TRUE(eng->paused());
  services->OnAppEvent(AppEvent::kRestored);
  EXPECT_FALSE(eng->paused());
  EXPECT_EQ(log, (Strings{"r.Pause", "r.Resume"}));
}

TEST_F(PlatformServicesTest, QuitRunsTheQuitCallbacksOnce) {
  services->Quit();
  // The second call must not run the callbacks again, though quitRequested stays set.
  services->Quit();
  EXPECT_TRUE(eng->quitRequested());
  EXPECT_EQ(log, (Strings{"r.Quit"}));
}

TEST_F(PlatformServicesTest, LinksOpenWithXdgOpenAsOneArgumentAndOthersAreRefused) {
  std::vector<Strings> spawned;
  // With this spawner no process starts; the argument list is kept for the checks.
  services->SetSpawner([&](const Strings& argv) {
    spawned.push_back(argv);
    return true;
  });
  const std::string tricky = "https://example.com/a b?q=1;rm -rf x&y=$(id)'\"";
  EXPECT_TRUE(services->OpenLink(tricky));
  EXPECT_TRUE(services->OpenLink("mailto:stall@example.com"));
  for (const char* bad : {"file:///etc/passwd", "--help", "/usr/bin/env", "javascript:alert(1)",
                          "https://example.com/\nsecond", ""})
    EXPECT_FALSE(services->OpenLink(bad)) << bad;
  ASSERT_EQ(spawned.size(), 2u);
  // One element holds the whole link: spaces, quotes and $( ) are neither split nor expanded.
  EXPECT_EQ(spawned[0], (Strings{"xdg-open", tricky}));
}

TEST_F(PlatformServicesTest, TheRealSpawnPassesTheLinkUntouched) {
  // A stand-in xdg-open on PATH that writes down its arguments, one a line.
  const fs::path bin = fs::temp_directory_path() / ("yatai-bin-" + std::to_string(::getpid()));
  fs::create_directories(bin);
  const fs::path out = bin / "args.txt";
  {
    // The inner scope closes the script before it is run; until then its text may not be on disk.
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out.string()
           << "'; done\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Goes in front of the old PATH, so this xdg-open is found before a real one. The old value was
  // copied first, as setenv may invalidate what getenv returned.
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  const std::string link =
      "https://example.com/x y?a=1&b=$(touch " + (bin / "pwned").string() + ")";
  EXPECT_TRUE(services->OpenLink(link));
  std::string got;
  // The script runs in its own process, so its output is polled: up to 200 * 10 ms, about 2 s,
  // ending at the first text read.
  for (int i = 0; i < 200 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::getline(in, got, '\0');
  }
  setenv("PATH", oldPath.c_str(), 1);
  // The read above takes in the whole file, newlines included, so a single line means a single
  // argument: split at its space, the link would give two.
  EXPECT_EQ(got, link + "\n");
  // The touch in the link would have made this file if a shell had expanded it.
  EXPECT_FALSE(fs::exists(bin / "pwned"));
  fs::remove_all(bin);
}

TEST(PlatformServices, ReachabilityFromTheRoutingTables) {
  const std::string header =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const std::string lanDefault =
      header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
  const std::string lanOnly =
      header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  const std::string carrier =
      header + "wwan0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  const std::string v6Default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n";
  const std::string v6Loopback =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
  // The two arguments are the texts of the IPv4 and IPv6 routing tables, so no real network is
  // needed. A default route is what counts: lanOnly has just a subnet route and is not reachable.
  EXPECT_EQ(PlatformServices::ReachabilityFromRoutes(lanDefault, ""),
            NetworkReachability::kReachableViaLocalAreaNetwork);
  EXPECT_EQ(PlatformServices::ReachabilityFromRoutes(lanOnly, ""),
            NetworkReachability::kNotReachable);
  EXPECT_EQ(PlatformServices::ReachabilityFromRoutes(carrier, ""),
            NetworkReachability::kReachableViaCarrierDataNetwork);
  // There is no IPv4 default route here, but the IPv6 one on wlan0 is enough.
  EXPECT_EQ(PlatformServices::ReachabilityFromRoutes(lanOnly, v6Default),
            NetworkReachability::kReachableViaLocalAreaNetwork);
  // A default route on the loopback interface does not lead out.
  EXPECT_EQ(PlatformServices::ReachabilityFromRoutes(header, v6Loopback),
            NetworkReachability::kNotReachable);
  EXPECT_EQ(PlatformServices::ReachabilityFromRoutes("", ""), NetworkReachability::kNotReachable);
}

TEST(PlatformServices, BuildFactsAndTheCacheDirectory) {
  EXPECT_STREQ(PlatformServices::displayName(), YATAI_EXPECTED_DISPLAY_NAME);
  // The name a player reads follows the game's language.
  EXPECT_EQ(PlatformServices::shownName(), YATAI_EXPECTED_DISPLAY_NAME) << "no engine: no language";
  for (const auto& [locale, name] :
       {std::pair<std::string, std::string>{"", YATAI_EXPECTED_DISPLAY_NAME}, {"ja", "屋台"}}) {
    // shownName takes no argument and follows the engine that is alive. This one dies at the end
    // of the loop step, so the next locale starts afresh.
    engine::EngineConfig cfg;
    cfg.assetRoot = YATAI_TEST_ASSET_DIR;
    cfg.locale = locale;
    engine::Engine eng(std::move(cfg));
    EXPECT_EQ(PlatformServices::shownName(), name) << locale;
  }
  EXPECT_STREQ(PlatformServices::version(), YATAI_EXPECTED_VERSION);
  const fs::path root = fs::temp_directory_path() / ("yatai-cache-" + std::to_string(::getpid()));
  setenv("XDG_CACHE_HOME", root.c_str(), 1);
  const fs::path dir = PlatformServices::temporaryCachePath();
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(dir, root / "yatai");
  // The test does not create root itself, so the call has to make both levels.
  EXPECT_TRUE(fs::is_directory(dir));
  fs::remove_all(root);
}

TEST(XdgDir, ARelativeValueIsIgnoredAndNoHomeGivesNone) {
  const char* home = std::getenv("HOME");
  // Copied because setenv may replace the text; home itself is later only tested for null, to tell
  // unset from empty.
  const std::string oldHome = home ? home : "";
  const struct {
    const char* value;  // null: unset
    const char* home;
    std::optional<fs::path> want;
  } cases[] = {
      {"/x/cache", "/h", fs::path("/x/cache")},
      {"cache", "/h", fs::path("/h/.cache")},  // relative: ignored
      {"./cache", nullptr, std::nullopt},
      {"", "/h", fs::path("/h/.cache")},
      {nullptr, "/h", fs::path("/h/.cache")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  // An absolute value wins; otherwise .cache under HOME is used, and with HOME unset or empty
  // there is no result.
  for (const auto& c : cases) {
    if (c.value)
      setenv("YATAI_TEST_XDG", c.value, 1);
    else
      unsetenv("YATAI_TEST_XDG");
    if (c.home)
      setenv("HOME", c.home, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(platform::XdgDir("YATAI_TEST_XDG", ".cache"), c.want)
        << (c.value ? c.value : "(unset)") << " " << (c.home ? c.home : "(no HOME)");
  }
  unsetenv("YATAI_TEST_XDG");
  if (home)
    setenv("HOME", oldHome.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(PlatformServicesTest, ScreenCaptureNeedsSomethingThatDraws) {
  EXPECT_FALSE(PlatformServices::CaptureScreen());  // headless
  auto renderer = engine::render::Renderer::Offscreen();
  // Attaching and running one frame have to come before the capture, so that there is a picture to
  // take.
  renderer->Attach(*eng);
  Frames(1);
  const auto shot = PlatformServices::CaptureScreen();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(shot->height, 1136);
  const fs::path file =
      fs::temp_directory_path() / ("yatai-shot-" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(PlatformServices::WritePng(*shot, file));
  EXPECT_GT(fs::file_size(file), 0u);
  fs::remove(file);
}

}  // namespace
