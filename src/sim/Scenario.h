#pragma once
// A simulator scenario: where the run starts (seed, wall clock, store) and
// the steps that drive the stall. Parsing checks every step completely, so a
// faulty script stops before anything runs; the message names the step.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/WallClock.h"

namespace sim {

// A fault of the script, or an op the game cannot carry out, with the place.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Op {
  kStart,
  kFirstLaunch,
  kFrames,
  kRun,
  kPause,
  kResume,
  kClock,
  kQuit,
  kCatch,
  kPay,
  kTalk,
  kClosePopup,
  kRestockFromCard,
  kLeaveEnding,
  kBuy,
  kOpen,
  kClose,
  kBack,
  kToggle,
  kScreenshot,
  kShare,
  kSet,
  kDump,
  kTap,
  kWatchAd,
  kCloseAd,
  kWaitNetwork,
};

const char* OpName(Op op);

// The save state's fields that `set` writes by name and `dump` shows, in the
// dump's order; their types and stored forms come from the save's key table.
inline constexpr const char* kStateFields[] = {"Money",
                                               "ReleasedFoodIds",
                                               "ServedFoodIds",
                                               "ServedFoodsAvailableTime",
                                               "GuestApperCountup",
                                               "SeatGuestIds",
                                               "Time",
                                               "IsSaveInited",
                                               "IsGameClear",
                                               "IsReview",
                                               "ReviewCount"};

// Where a set step writes in the save state.
struct SetPath {
  enum class Kind {
    kField,       // Money, ServedFoodIds, ...
    kGuest,       // Guests.<id>: a record or null
    kGuestField,  // Guests.<id>.<field>
    kGuchies,     // Guchies.<guest>: all progress records of the guest
    kGuchi,       // Guchies.<guest>.<guchi>: a record or null
    kGuchiField,  // Guchies.<guest>.<guchi>.<field>
  };
  Kind kind = Kind::kField;
  std::string field;
  int guestId = -1;
  int guchiId = -1;
};

struct Step {
  Op op = Op::kDump;
  int count = 0;              // frames
  double dt = 1.0 / 45.0;     // frames
  double seconds = 0;         // run; clock (the advance)
  double fps = 45;            // run
  std::optional<int> target;  // catch: guest id, pay/talk: seat; none for "all"
  std::optional<int> guchi;   // catch
  std::vector<int> foods;     // buy
  std::string name;           // open: the screen; toggle: the switch; screenshot: the file
  std::string path;           // set
  SetPath setPath;
  nlohmann::ordered_json value;
  std::string label;        // dump
  bool waitNetwork = true;  // start
  bool viaSplash = false;   // start: as the app opens (splash, prologue, title)
  double timeout = 10;      // wait_network: wall seconds
  std::string tapPath;      // tap
  double closeAfter = 0;    // watch_ad: seconds
};

struct Scenario {
  enum class Store { kNew, kKeep, kFile };

  std::uint64_t seed = 0;
  engine::LocalDateTime clock;
  Store store = Store::kNew;
  std::filesystem::path storeFile;  // kFile: an export of 'yatai save export'
  // Ad settings over the shipped ones (and the environment's URL).
  std::optional<nlohmann::json> settings;
  std::vector<Step> steps;
};

inline constexpr const char* kDefaultClock = "2027-01-01T20:00:00";

// Relative store paths are taken from baseDir. Throws ScenarioError.
Scenario ParseScenario(const nlohmann::ordered_json& doc,
                       const std::filesystem::path& baseDir = {});
// JSON text; comments are allowed.
Scenario ParseScenarioText(const std::string& text, const std::filesystem::path& baseDir = {});
// A file; relative store paths are taken from its folder.
Scenario LoadScenarioFile(const std::filesystem::path& file);

// "step 3 (pay): " for messages about a step.
std::string StepPrefix(size_t index, Op op);

}  // namespace sim
