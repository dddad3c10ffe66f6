#pragma once
// The headless scenario runner: drives the real game code through an engine
// whose wall clock and frame times it sets. Each op is also a method, so
// tests can step through a case and look at the game in between.
//
// A process is one engine on the data directory: start creates it and loads
// the main scene, quit runs the quit callbacks (which save) and destroys it.
// Ops that act on the game throw SimError when they cannot; Run adds the
// step's index and rethrows as ScenarioError.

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

#include "debug/sim/Scenario.h"
#include "engine/WallClock.h"

namespace engine {
class Engine;
class Object;
class ManualWallClock;
}  // namespace engine
namespace Vesk::SaveData {
class SaveManager;
}
class GameManager;
class GuestViewManager;
class Guest;
class Balloon;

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
  void Start();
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
  bool LeaveEnding();
  // False when the money does not reach the price (nothing changes).
  bool Buy(const std::vector<int>& foods);
  void Set(const SetPath& path, const nlohmann::ordered_json& value);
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
  long long frame() const { return frames_; }
  double time() const { return time_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  engine::LocalDateTime now() const;
  // Called after every frame the simulator runs.
  std::function<void()> afterFrame;
  // Where notes go (a refused purchase); none: dropped.
  std::ostream* notes = nullptr;

 private:
  void Require(bool foreground = true) const;
  void Stop();
  void Frame(double dt);

  SimOptions options_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  std::uint64_t seed_ = 0;
  int starts_ = 0;
  engine::Ticks clockBase_ = 0;
  int utcOffsetMinutes_ = 0;
  double clockOffset_ = 0;  // seconds since clockBase_
  std::unique_ptr<engine::Engine> engine_;
  engine::ManualWallClock* clock_ = nullptr;  // the engine's
  bool paused_ = false;
  long long frames_ = 0;
  double time_ = 0;
};

}  // namespace sim
