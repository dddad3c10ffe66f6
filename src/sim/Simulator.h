#pragma once
// The headless scenario runner: drives the real game code through an engine
// whose wall clock and frame times it sets. Each op is also a method, so
// tests can step through a case and look at the game in between.
//
// A process is one engine on the data directory: start creates it and loads
// the main scene, quit runs the quit callbacks (which save) and destroys it.
// Ops that act on the game throw SimError when they cannot; Run adds the
// step's index and rethrows as ScenarioError.
//
// Simulator.cpp holds the run, the process and the scene's accessors;
// SimulatorOps.cpp the ops, SimulatorTouch.cpp the hit tests (Tap,
// Touchables, Texts) and SimulatorDump.cpp the dump.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "sim/Scenario.h"
#include "sim/SimNotifications.h"
#include "sim/SimSharing.h"

namespace engine {
class Engine;
class Object;
class ManualWallClock;
}  // namespace engine
namespace platform {
class PlatformServices;
}
namespace Vesk::Plugin {
class ScopedPluginClass;
}  // namespace Vesk::Plugin
namespace Vesk::SaveData {
class SaveManager;
}
class GameManager;
class GuestViewManager;
class Guest;
class Balloon;

namespace engine::render {
class Fonts;
class FontMetrics;
class SdlLibraries;
}  // namespace engine::render
namespace engine::ui {
class TextMetrics;
}

namespace sim {

class SimError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimOptions {
  std::filesystem::path assetRoot;
  // None: a fresh temporary directory, removed with the simulator.
  std::optional<std::filesystem::path> dataDir;
  // The game's debug log on the console (stderr).
  bool verbose = false;
  // The language of the texts ("en", "ja").
  std::string locale = "en";
};

class Simulator {
 public:
  explicit Simulator(SimOptions options);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // A whole scenario; each dump is one line on out. Throws ScenarioError.
  void Run(const Scenario& scenario, std::ostream& out);

  // The run's set-up: seed, wall clock and store; resets the stall's
  // class-wide values. Stops a running process first (without its save).
  void Begin(const Scenario& scenario);
  void Apply(const Step& step, std::ostream& out);

  // ---- the ops ----
  // Unless told not to, waits up to 10 s of wall time for the remote
  // configuration's fetch and hands its result over before the first frame.
  // Via the splash: as the app opens (splash, the prologue on a new game,
  // the title); otherwise straight on the counter.
  void Start(bool waitNetwork = true, bool viaSplash = false);
  void FirstLaunch();
  void Frames(int count, double dt);
  void RunFor(double seconds, double fps = 45);
  void Pause();
  void Resume();
  void AdvanceClock(double seconds);
  void Quit();
  // Guest id or none for all, optionally one grumble. Returns the balloons touched.
  int Catch(std::optional<int> guestId, std::optional<int> guchiId = std::nullopt);
  // Seat or none for all. Return the windows touched.
  int Pay(std::optional<int> seat);
  int Talk(std::optional<int> seat);
  bool ClosePopup();
  // The welcome-back card's restock button, when the card shows it.
  bool RestockFromCard();
  bool LeaveEnding();
  // Through the purchase screen: open it, select the foods in that order,
  // touch buy, and play until it has closed (closed by its back button when
  // the money does not reach the price: nothing changes). False then.
  bool Buy(const std::vector<int>& foods);
  // Touches the tab of "purchase", "guest", "diary", "food" or "setting" and
  // plays until the screen's title bar has slid in.
  void Open(const std::string& screen);
  // Touches the close button of the top-most screen (the help's too) and
  // plays until it is gone.
  void Close();
  // Presses the back key and plays one frame.
  void Back();
  // Touches the "bgm", "se" or "notification" switch of the open settings.
  void Toggle(const std::string& setting);
  // The current frame drawn by the software canvas into a 640 x 1136 PNG.
  void Screenshot(const std::filesystem::path& file) const;
  // Touches the share button on the counter: the share dialog opens.
  void Share();
  void Set(const SetPath& path, const nlohmann::ordered_json& value);
  // Touches the active, touchable object at the "/"-joined names from a
  // scene root. Throws SimError naming the path when it is missing,
  // inactive, covered or not touchable.
  void Tap(const std::string& path);
  // Watches the rewarded video on screen for seconds of frames, then closes it.
  void WatchAd(double closeAfter);
  // Closes the interstitial or the in-house ad on screen.
  void CloseAd();
  // Waits up to timeout wall seconds for a pending fetch and hands it over;
  // throws SimError when it is still pending then.
  void WaitNetwork(double timeout);
  // The paths a touch would reach: active, interactable buttons and toggles
  // that nothing covers, top-most first.
  std::vector<std::string> Touchables() const;
  // Every label drawn with a text, back to front: path, text as drawn (a
  // "\n" at each line break), effective opacity, whether cut, what covers it.
  nlohmann::ordered_json Texts() const;
  nlohmann::ordered_json Dump(const std::string& label) const;

  // ---- for tests ----
  bool running() const { return engine_ != nullptr; }
  bool paused() const { return paused_; }
  engine::Engine& engine() const;
  Vesk::SaveData::SaveManager& save() const;
  GuestViewManager& seats() const;
  Guest& guest(int seat) const;
  engine::Object& balloonLayer() const;
  std::vector<Balloon*> balloons() const;
  GameManager* gameManager() const;
  // The popup layer's children that are shown (true) or pending (false).
  bool popupShown() const;
  bool endingShown() const;
  // The counter is behind a popup, the first help or an ending.
  bool covered() const;
  // The screens over the counter (the tab canvas layer's children but its
  // backdrop), bottom first.
  std::vector<engine::Object*> screens() const;
  // An interstitial or the rewarded video covers the whole screen.
  bool adOnScreen() const;
  long long frame() const { return frames_; }
  double time() const { return time_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // The links the game asked the system to open, oldest first.
  const std::vector<std::string>& openedLinks() const { return links_; }
  engine::LocalDateTime now() const;
  // Called after every frame the simulator runs.
  std::function<void()> afterFrame;
  // Where notes go (a refused purchase); none: dropped.
  std::ostream* notes = nullptr;
  // The device's notification service: outlives the processes of a run.
  const SimNotifications& notifications() const { return *notifications_; }
  // The gallery and share sheet the share dialog reaches.
  const SimSharing& sharing() const { return *sharing_; }

 private:
  // The main scene's popup layer, or null while an ending covers it.
  engine::Object* popupLayer() const;
  void Require(bool foreground = true) const;
  void Stop();
  void Frame(double dt);
  // Frames of 1/45 s until done holds, at most seconds; false when it never did.
  bool PlayUntil(const std::function<bool()>& done, double seconds);

  SimOptions options_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  bool ownsSettings_ = false;  // the ad settings were installed by Begin
  std::uint64_t seed_ = 0;
  int starts_ = 0;
  engine::Ticks clockBase_ = 0;
  int utcOffsetMinutes_ = 0;
  double clockOffset_ = 0;  // seconds since clockBase_
  std::unique_ptr<engine::Engine> engine_;
  // Kept from process to process: the device's assets do not change.
  std::shared_ptr<engine::ImageShelf> images_ = std::make_shared<engine::ImageShelf>();
  std::unique_ptr<platform::PlatformServices> platform_;           // over engine_
  std::unique_ptr<Vesk::Plugin::ScopedPluginClass> androidUtils_;  // through platform_
  std::vector<std::string> links_;
  engine::ManualWallClock* clock_ = nullptr;  // the engine's
  bool paused_ = false;
  long long frames_ = 0;
  double time_ = 0;
  std::unique_ptr<SimNotifications> notifications_;
  std::unique_ptr<SimSharing> sharing_;
  // The UI font's measure for the whole run, as a window has it, so labels
  // are fitted every frame as the game fits them.
  std::shared_ptr<engine::render::SdlLibraries> fontLibraries_;
  std::unique_ptr<engine::render::Fonts> fonts_;
  std::unique_ptr<engine::render::FontMetrics> metrics_;
  const engine::ui::TextMetrics* previousMetrics_ = nullptr;
};

}  // namespace sim
