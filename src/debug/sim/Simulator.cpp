/*
 * Drives the game from a script: it starts and stops the engine, feeds it frames and wall-clock
 * time, makes the player's touches, edits the save state and writes JSON dumps. Run calls Begin,
 * which resets the counters and prepares the store, then Apply for each step. Start creates the
 * engine and Stop destroys it, while the data directory, clock offset and seed outlast both, so a
 * scenario can restart the game on its own store. A step that cannot be done throws SimError,
 * which Run turns into a ScenarioError naming the step.
 */
#include "debug/sim/Simulator.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/scenes/GameScenes.h"
#include "data/GameDef.h"
#include "data/entity/StoredCollections.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "data/save/StoreExport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/ending/UIController.h"
#include "screens/help/FirstHelp.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"
#include "stall/Guest.h"
#include "stall/GuestViewManager.h"
#include "stall/popups/EventPopup.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;
using Vesk::SaveData::SaveManager;
namespace SC = Vesk::SaveData::StoredCollections;

// The float as its shortest decimal, so dumps read 0.1 and not 0.100000001.
double F(float value) {
  std::array<char, 32> text{};
  // The float overload writes the fewest digits that read back as the same float. Parsing those
  // digits as a double gives 0.1 for 0.1f, where a plain conversion would keep the float's
  // rounding error.
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  double result = 0;
  std::from_chars(text.data(), written.ptr, result);
  return result;
}

const char* GuestStatusName(Guest::Status s) {
  switch (s) {
    case Guest::Status::READY:
      return "READY";
    case Guest::Status::ACTIVE:
      return "ACTIVE";
    case Guest::Status::FADEOUT:
      return "FADEOUT";
    case Guest::Status::TERM:
      return "TERM";
    case Guest::Status::EVENT:
      return "EVENT";
    case Guest::Status::EXIT_EVENT:
      return "EXIT_EVENT";
  }
  return "?";
}

const char* BalloonStatusName(Balloon::Status s) {
  switch (s) {
    case Balloon::Status::MOVING:
      return "MOVING";
    case Balloon::Status::STOPING:
      return "STOPING";
    case Balloon::Status::TOUCHED:
      return "TOUCHED";
    case Balloon::Status::FADEOUTING:
      return "FADEOUTING";
  }
  return "?";
}

// A touch on the control of a window or a button: what the player's finger does.
bool Click(engine::Object* o) {
  // Null is accepted and counts as no click, so callers can pass on a window lookup that found
  // nothing. The result is true only when the button could really be pressed.
  if (!o || !o->activeInHierarchy()) return false;
  auto* b = o->GetComponent<engine::ui::Button>();
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
  b->OnPointerClick(engine::PointerEvent{});
  return true;
}

// Parsed master data, shared by every process of this program.
std::shared_ptr<const Vesk::Json::MasterData>& MasterCache(const std::filesystem::path& root,
                                                           const std::string& locale) {
  // Holds one data set, for the last root and locale asked for; a change of either drops it. The
  // result is a reference, so Start fills the cache by assigning to it, and an empty pointer means
  // the data is still to be loaded.
  static std::filesystem::path cachedRoot;
  static std::string cachedLocale;
  static std::shared_ptr<const Vesk::Json::MasterData> data;
  if (cachedRoot != root || cachedLocale != locale) {
    cachedRoot = root;
    cachedLocale = locale;
    data.reset();
  }
  return data;
}

std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "yatai-sim-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern must be writable and holds the real directory
  // name afterwards.
  if (!mkdtemp(pattern.data())) throw SimError("cannot create a temporary data directory");
  return pattern;
}

}  // namespace

Simulator::Simulator(SimOptions options) : options_(std::move(options)) {
  if (options_.dataDir) {
    dataDir_ = *options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
  } else {
    dataDir_ = MakeTempDir();
    // Only a directory made here is removed by the destructor; one given in the options is kept
    // with its contents.
    ownsDataDir_ = true;
  }
  // The game logs a great deal; unless asked, only errors are even formatted.
  engine::Log::SetVerbose(options_.verbose);
  engine::Log::Get().set_level(options_.verbose ? spdlog::level::trace : spdlog::level::err);
}

Simulator::~Simulator() {
  // The engine goes first, so that it is no longer using the data directory when that is removed.
  Stop();
  engine::Log::Get().set_level(spdlog::level::trace);
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

// ---- the run ----------------------------------------------------------------

void Simulator::Run(const Scenario& scenario, std::ostream& out) {
  try {
    // Errors in the preparation belong to no step, so they get the plain prefix "scenario:".
    Begin(scenario);
  } catch (const std::exception& e) {
    throw ScenarioError(std::string("scenario: ") + e.what());
  }
  for (size_t i = 0; i < scenario.steps.size(); ++i) {
    const Step& step = scenario.steps[i];
    try {
      Apply(step, out);
    } catch (const SimError& e) {
      Stop();
      throw ScenarioError(StepPrefix(i, step.op) + e.what());
    } catch (const std::exception& e) {
      Stop();
      throw ScenarioError(StepPrefix(i, step.op) + "the game failed: " + e.what());
    }
  }
  // The end of the script is not a quit: nothing more is saved.
  Stop();
}

void Simulator::Begin(const Scenario& scenario) {
  // A process left from an earlier run must end before its store is replaced below.
  Stop();
  seed_ = scenario.seed;
  starts_ = 0;
  frames_ = 0;
  time_ = 0;
  clockBase_ = scenario.clock.ToTicks();
  utcOffsetMinutes_ = scenario.clock.utcOffsetMinutes;
  clockOffset_ = 0;

  if (scenario.store != Scenario::Store::kKeep) {
    // Stays empty unless the scenario names a store file, so ReplaceAll then leaves an empty
    // store. With kKeep the whole block is skipped and the directory's store is used as it is.
    std::vector<engine::PreferenceStore::Entry> entries;
    if (scenario.store == Scenario::Store::kFile) {
      std::ifstream in(scenario.storeFile, std::ios::binary);
      if (!in) throw SimError("cannot read the store file " + scenario.storeFile.string());
      try {
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        entries = Vesk::SaveData::ParseExport(Json::parse(text));
      } catch (const std::exception& e) {
        throw SimError(scenario.storeFile.string() + ": " + e.what());
      }
    }
    try {
      // The store object lives only in this block and is gone before Start opens an engine on the
      // same directory.
      engine::PreferenceStore store(dataDir_);
      store.ReplaceAll(entries);
    } catch (const engine::StoreError& e) {
      throw SimError(e.what());
    }
  }

  // The stall's class-wide values live for a process; a run is a new one.
  GameManager::ResetEventFlags();
  GameManager::GuchiDuration = 0;
  GameManager::DebugSpeed = 1;
}

// The counts and flags returned by the touch steps are dropped here. Finding nothing to touch
// therefore fails a step only where the method throws, which Catch, Pay and Talk do when a guest
// or seat was named.
void Simulator::Apply(const Step& step, std::ostream& out) {
  switch (step.op) {
    case Op::kStart:
      return Start();
    case Op::kFirstLaunch:
      return FirstLaunch();
    case Op::kFrames:
      return Frames(step.count, step.dt);
    case Op::kRun:
      return RunFor(step.seconds, step.fps);
    case Op::kPause:
      return Pause();
    case Op::kResume:
      return Resume();
    case Op::kClock:
      return AdvanceClock(step.seconds);
    case Op::kQuit:
      return Quit();
    case Op::kCatch:
      Catch(step.target, step.guchi);
      return;
    case Op::kPay:
      Pay(step.target);
      return;
    case Op::kTalk:
      Talk(step.target);
      return;
    case Op::kClosePopup:
      ClosePopup();
      return;
    case Op::kLeaveEnding:
      LeaveEnding();
      return;
    case Op::kBuy:
      Buy(step.foods);
      return;
    case Op::kSet:
      return Set(step.setPath, step.value);
    case Op::kDump:
      out << Dump(step.label).dump() << '\n';
      out.flush();
      return;
  }
}

// ---- the process -------------------------------------------------------------

engine::LocalDateTime Simulator::now() const {
  // The offset is kept in seconds and converted afresh from the fixed base on each call, so
  // rounding to whole ticks does not add up over many frames.
  const auto ticks =
      static_cast<engine::Ticks>(std::llround(clockOffset_ * engine::kTicksPerSecond));
  return engine::LocalDateTime::FromTicks(clockBase_ + ticks, utcOffsetMinutes_);
}

// With foreground set, a paused app is refused too. Touches and frames need the foreground, while
// dumps, edits and quitting pass false and work in the background as well.
void Simulator::Require(bool foreground) const {
  if (!engine_) throw SimError("no process is running (start one first)");
  if (foreground && paused_) throw SimError("the app is in the background (resume it first)");
}

void Simulator::Start() {
  if (engine_) throw SimError("the process is already running");
  engine::EngineConfig cfg;
  cfg.assetRoot = options_.assetRoot;
  cfg.locale = options_.locale;
  cfg.dataDir = dataDir_;
  // Each start of a run gets its own repeatable seed: with seed 7 the first process has 7 and the
  // second 8.
  cfg.seed = seed_ + static_cast<std::uint64_t>(starts_);
  auto clock = std::make_unique<engine::ManualWallClock>(now());
  // The configuration, and then the engine, takes ownership of the clock. This plain pointer is
  // kept to move the time and is valid only while the engine lives, so Stop clears it with the
  // engine.
  engine::ManualWallClock* clockPtr = clock.get();
  cfg.clock = std::move(clock);
  try {
    engine_ = std::make_unique<engine::Engine>(std::move(cfg));
  } catch (const std::exception& e) {
    throw SimError(std::string("cannot start: ") + e.what());
  }
  clock_ = clockPtr;
  paused_ = false;
  ++starts_;
  // The simulator is the only clock: a long frame is meant, not a stall.
  engine_->time().maximumDeltaTime = std::numeric_limits<float>::infinity();
  engine_->time().targetFrameRate = 45;
  app::RegisterGameScenes(*engine_);
  try {
    auto& master = MasterCache(options_.assetRoot, options_.locale);
    // The first start for this root and locale loads the data and leaves it in the cache; later
    // starts reuse it.
    if (!master) master = Vesk::Json::JsonManager::LoadResource();
    Vesk::Json::JsonManager::Preload(master);
    engine_->LoadSceneNow("Main");
    // The preloaded data is meant for this one scene load, so it is withdrawn on success and on
    // failure alike.
    Vesk::Json::JsonManager::Preload(nullptr);
  } catch (const std::exception& e) {
    Vesk::Json::JsonManager::Preload(nullptr);
    Stop();
    throw SimError(std::string("cannot start: ") + e.what());
  }
}

void Simulator::Stop() {
  // Ends the process abruptly, without the engine's Quit. It may be called when nothing is
  // running, as Begin and the destructor do.
  engine_.reset();
  clock_ = nullptr;
  paused_ = false;
}

void Simulator::Quit() {
  Require(false);
  // Quit has to reach the engine before Stop destroys it; that is the difference between a quit
  // and the end of a script.
  engine_->Quit();
  Stop();
}

void Simulator::Pause() {
  Require(false);
  if (paused_) throw SimError("the app is already in the background");
  paused_ = true;
  engine_->SetPaused(true);
}

void Simulator::Resume() {
  Require(false);
  if (!paused_) throw SimError("the app is not in the background");
  paused_ = false;
  engine_->SetPaused(false);
}

void Simulator::AdvanceClock(double seconds) {
  // Also works between processes: the offset is kept, and the next Start builds its clock from it.
  // No frame runs, so game time stands still.
  clockOffset_ += seconds;
  if (clock_) clock_->Set(now());
}

void Simulator::Frame(double dt) {
  // The wall clock moves before the frame, so the game reads the time at the frame's end. It moves
  // by dt itself, while time_ counts scaled time: a dt of 0.1 at a scale of 30 adds 0.1 s to the
  // clock and 3 s to time_.
  clockOffset_ += dt;
  clock_->Set(now());
  engine_->Frame(static_cast<float>(dt));
  ++frames_;
  time_ += dt * engine_->time().timeScale;
  if (afterFrame) afterFrame();
}

void Simulator::Frames(int count, double dt) {
  Require();
  // Written as !(dt > 0) so that a NaN is refused as well.
  if (count < 0 || !(dt > 0)) throw SimError("frames need a count of 0 or more and a dt above 0");
  // engine_ is tested before each frame because the afterFrame callback runs in between, and the
  // loop must end if the process is gone.
  for (int i = 0; i < count && engine_; ++i) Frame(dt);
}

void Simulator::RunFor(double seconds, double fps) {
  if (!(fps > 0) || seconds < 0) throw SimError("run needs seconds of 0 or more and fps above 0");
  // Whole frames only, with halves rounded up: 0.25 s at 10 fps is 2.5, so 3 frames of 0.1 s run
  // and 0.3 s pass.
  Frames(static_cast<int>(std::llround(seconds * fps)), 1.0 / fps);
}

// ---- the scene ---------------------------------------------------------------

engine::Engine& Simulator::engine() const {
  Require(false);
  return *engine_;
}

SaveManager& Simulator::save() const {
  Require(false);
  auto* s = engine_->FindFirst<SaveManager>();
  if (!s) throw SimError("the save state is missing");
  return *s;
}

// Returns null without a process or a game manager, where the accessors around it throw, so checks
// such as popupShown can simply answer no.
GameManager* Simulator::gameManager() const {
  return engine_ ? engine_->FindFirst<GameManager>() : nullptr;
}

GuestViewManager& Simulator::seats() const {
  Require(false);
  GameManager* gm = gameManager();
  GuestViewManager* gvm = gm && gm->_guestViewManagerObj
                              ? gm->_guestViewManagerObj->GetComponent<GuestViewManager>()
                              : nullptr;
  if (!gvm) throw SimError("the main scene is not loaded");
  return *gvm;
}

Guest& Simulator::guest(int seat) const {
  // From the seat objects: the seat manager lists its guests only from its first frame.
  GuestViewManager& gvm = seats();
  engine::Object* objs[] = {gvm._guestSeatLeft, gvm._guestSeatCenter, gvm._guestSeatRight};
  // The range is checked before the array is indexed. Seat 0 is left, 1 the centre and 2 right.
  Guest* g = seat >= 0 && seat < 3 && objs[seat] ? objs[seat]->GetComponent<Guest>() : nullptr;
  if (!g) throw SimError("seat " + std::to_string(seat) + " has no guest component");
  return *g;
}

engine::Object& Simulator::balloonLayer() const {
  Require(false);
  GameManager* gm = gameManager();
  if (!gm || !gm->_balloonLayer) throw SimError("the main scene is not loaded");
  return *gm->_balloonLayer;
}

// Holds every balloon directly on the layer, caught ones and those with parting words included;
// Catch does its own filtering.
std::vector<Balloon*> Simulator::balloons() const {
  std::vector<Balloon*> out;
  engine::Object& layer = balloonLayer();
  for (size_t i = 0; i < layer.childCount(); ++i)
    if (auto* b = layer.child(i)->GetComponent<Balloon>()) out.push_back(b);
  return out;
}

// A popup still waiting its turn is inactive and does not count, so it does not block touches.
bool Simulator::popupShown() const {
  GameManager* gm = gameManager();
  if (!gm || !gm->_popupLayerObj) return false;
  engine::Object* layer = gm->_popupLayerObj;
  // A closing popup still covers the counter until it is gone.
  for (size_t i = 0; i < layer->childCount(); ++i)
    if (layer->child(i)->activeSelf() && !layer->child(i)->destroyed()) return true;
  return false;
}

namespace {
// The ending scene once it has taken its request: what the player sees.
Vesk::Scene::Ending::UIController* EndingOnScreen(engine::Engine* e) {
  auto* ui = e ? e->FindFirst<Vesk::Scene::Ending::UIController>() : nullptr;
  // Without an intent the scene has not yet taken its request and does not count as shown.
  return ui && ui->intent() ? ui : nullptr;
}
}  // namespace

bool Simulator::endingShown() const {
  return EndingOnScreen(engine_.get()) != nullptr;
}

bool Simulator::covered() const {
  // Any one of these takes the player's touches, so the counter cannot be reached. Catch, Pay and
  // Talk ask this first.
  return popupShown() || endingShown() ||
         (engine_ && engine_->FindFirst<Vesk::Scene::Help::FirstHelp>() != nullptr);
}

// ---- touches -----------------------------------------------------------------

void Simulator::FirstLaunch() {
  Require();
  auto* help = engine_->FindFirst<Vesk::Scene::Help::FirstHelp>();
  // Throws rather than doing nothing, since a script that expects a first launch on a started game
  // has the wrong store.
  if (!help) throw SimError("no first help is on screen (the store holds a started game)");
  help->Close();
}

int Simulator::Catch(std::optional<int> guestId, std::optional<int> guchiId) {
  Require();
  std::string what = "no visible balloon";
  if (guestId) what += " of guest " + std::to_string(*guestId);
  if (guchiId) what += " with grumble " + std::to_string(*guchiId);
  if (covered()) {
    // Naming a guest is a demand, so failing to reach it is an error. Without one the step means
    // whatever is there, and 0 is a valid result, even when a grumble id was given.
    if (guestId)
      throw SimError(what + ": the counter is covered by a popup, the help or an ending");
    return 0;
  }
  engine::Object& layer = balloonLayer();
  auto* group = layer.GetComponent<engine::ui::CanvasGroup>();
  // Targets are collected before the first touch, so the touches work through a fixed list
  // whatever they do to the layer.
  std::vector<Balloon*> targets;
  // While parting words or an advice run the whole layer is hidden.
  if (!group || group->alpha > 0)
    for (Balloon* b : balloons()) {
      // Skips what a finger could not catch: balloons already caught, those carrying parting
      // words, and those whose zone is switched off. A balloon without a zone counts as visible.
      if (b->caught() || b->IsExitEventGuchi || (b->zone && !b->zone->activeSelf())) continue;
      if (guestId && b->GuestId != *guestId) continue;
      if (guchiId && b->GuchiId != *guchiId) continue;
      targets.push_back(b);
    }
  if (targets.empty() && guestId) throw SimError(what);
  // A finger sliding over them: each is touched once, in the layer's order.
  for (Balloon* b : targets) b->OnPointerDown(engine::PointerEvent{});
  return static_cast<int>(targets.size());
}

int Simulator::Pay(std::optional<int> seat) {
  Require();
  // Finds the window to press for a seat: slot 2 holds the bill of a guest in FADEOUT, slot 0 the
  // advice of one in EVENT. Null means nothing to press, also for a guest who has paid, and Click
  // then reports false.
  auto window = [this](int s) -> engine::Object* {
    Guest& g = guest(s);
    if (g.paid()) return nullptr;
    if (g.status == Guest::Status::FADEOUT) return g.conversationObjects[2];
    if (g.status == Guest::Status::EVENT) return g.conversationObjects[0];
    return nullptr;
  };
  if (seat) {
    if (covered())
      throw SimError("seat " + std::to_string(*seat) +
                     ": the counter is covered by a popup, the help or an ending");
    if (!Click(window(*seat)))
      throw SimError("seat " + std::to_string(*seat) + " shows no bill or advice");
    return 1;
  }
  if (covered()) return 0;
  int n = 0;
  // Without a seat, every seat is tried and only the presses that landed are counted, so 0 to
  // SEAT_NUM can come back.
  for (int s = 0; s < GameDef::SEAT_NUM; ++s) n += Click(window(s)) ? 1 : 0;
  return n;
}

int Simulator::Talk(std::optional<int> seat) {
  Require();
  // Parting words are in slot 3 and only during EXIT_EVENT. The rest follows Pay: a named seat
  // must succeed, otherwise the windows pressed are counted.
  auto window = [this](int s) -> engine::Object* {
    Guest& g = guest(s);
    return g.status == Guest::Status::EXIT_EVENT ? g.conversationObjects[3] : nullptr;
  };
  if (seat) {
    if (covered())
      throw SimError("seat " + std::to_string(*seat) +
                     ": the counter is covered by a popup, the help or an ending");
    if (!Click(window(*seat)))
      throw SimError("seat " + std::to_string(*seat) + " shows no parting words");
    return 1;
  }
  if (covered()) return 0;
  int n = 0;
  for (int s = 0; s < GameDef::SEAT_NUM; ++s) n += Click(window(s)) ? 1 : 0;
  return n;
}

bool Simulator::ClosePopup() {
  Require();
  // An ending lies over the popups, so none can be closed until LeaveEnding.
  if (endingShown()) return false;
  GameManager* gm = gameManager();
  if (!gm || !gm->_popupLayerObj) return false;
  engine::Object* layer = gm->_popupLayerObj;
  for (size_t i = 0; i < layer->childCount(); ++i) {
    auto* p = layer->child(i)->GetComponent<EventPopup>();
    // One call closes at most one popup, the first in layer order whose button takes the click.
    // Several waiting popups need several steps.
    if (p && p->shown() && Click(p->_closeButtonObj)) return true;
  }
  return false;
}

bool Simulator::LeaveEnding() {
  Require();
  auto* ending = EndingOnScreen(engine_.get());
  if (!ending) return false;
  ending->Leave();
  return true;
}

// Makes the purchase on the save state directly. All ids are checked and priced before anything
// changes, so an unknown or unreleased food leaves money and pot alone. An id listed twice is paid
// for twice.
bool Simulator::Buy(const std::vector<int>& foods) {
  Require();
  SaveManager& s = save();
  const auto& table = Vesk::Json::JsonManager::Instance()->Foods();
  // Summed in 64 bits so that a long list cannot overflow before it is compared with the money.
  std::int64_t price = 0;
  for (int id : foods) {
    const auto* food = table.Find(id);
    if (!food) throw SimError("there is no food " + std::to_string(id));
    if (std::find(s.ReleasedFoodIds.begin(), s.ReleasedFoodIds.end(), id) ==
        s.ReleasedFoodIds.end())
      throw SimError("food " + std::to_string(id) + " is not released yet");
    price += food->cost_price;
  }
  // Too little money is an ordinary outcome, reported by false and a note, not an error; an empty
  // list is refused the same way. Money equal to the price is enough.
  if (foods.empty() || s.Money < price) {
    if (notes)
      *notes << "purchase refused: money " << s.Money << " is below the price " << price << "\n";
    return false;
  }
  s.Money -= static_cast<std::int32_t>(price);
  GameManager::UpdateMoneyText();
  s.GuestApperCountup = 0;
  s.ServedFoodsAvailableTime = GameDef::ODEN_MAX;
  // The new foods replace the old pot, whose remaining time is not carried over, and the guest
  // count-up has just been restarted from 0.
  s.ServedFoodIds.assign(foods.begin(), foods.end());
  return true;
}

// ---- set ---------------------------------------------------------------------

namespace {

// Overwrites only the fields present in v and ignores unknown keys. Whether the others keep old
// values or defaults is up to the caller, who may reset the record first.
void MergeRecord(Vesk::SaveData::Entity::Guest& r, const Json& v) {
  for (const auto& [k, field] : v.items()) {
    if (k == "catchedCount") r.catchedCount = field.get<std::int32_t>();
    if (k == "isRead") r.isRead = field.get<bool>();
    if (k == "isCompleted") r.isCompleted = field.get<bool>();
    if (k == "isEventShown") r.isEventShown = field.get<bool>();
  }
}

void MergeRecord(Vesk::SaveData::Entity::Guchi& r, const Json& v) {
  for (const auto& [k, field] : v.items()) {
    if (k == "catchedCount") r.catchedCount = field.get<std::int32_t>();
    if (k == "isRead") r.isRead = field.get<bool>();
    if (k == "isReadOnDiary") r.isReadOnDiary = field.get<bool>();
  }
}

}  // namespace

// Writes straight into the save state without running game logic. Ids are checked against master
// data before they are stored, so a script cannot create a guest, grumble or food that the game
// does not have.
void Simulator::Set(const SetPath& path, const Json& value) {
  Require(false);
  SaveManager& s = save();
  const auto* json = Vesk::Json::JsonManager::Instance();
  auto needGuest = [&](int id) {
    if (!json->Characters().ContainsKey(id))
      throw SimError("there is no guest " + std::to_string(id));
  };
  auto needFoods = [&](const std::vector<std::int32_t>& ids) {
    for (int id : ids)
      if (!json->Foods().ContainsKey(id)) throw SimError("there is no food " + std::to_string(id));
  };
  auto needGuchi = [&](int guestId, int guchiId) {
    needGuest(guestId);
    const auto* list = json->Guchies().Find(guestId);
    if (!list || !list->ContainsKey(guchiId))
      throw SimError("guest " + std::to_string(guestId) + " has no grumble " +
                     std::to_string(guchiId));
  };
  using K = SetPath::Kind;
  switch (path.kind) {
    case K::kField: {
      const std::string& f = path.field;
      if (f == "Money") s.Money = value.get<std::int32_t>();
      if (f == "ReviewCount") s.ReviewCount = value.get<std::int32_t>();
      if (f == "ReleasedFoodIds" || f == "ServedFoodIds") {
        auto ids = value.get<std::vector<std::int32_t>>();
        // Checked as a whole list before it is moved in, so one bad id leaves the old list
        // untouched.
        needFoods(ids);
        (f == "ReleasedFoodIds" ? s.ReleasedFoodIds : s.ServedFoodIds) = std::move(ids);
      }
      if (f == "SeatGuestIds") {
        auto ids = value.get<std::vector<std::int32_t>>();
        for (int id : ids)
          if (id != GameDef::SEAT_EXIT) needGuest(id);
        s.SeatGuestIds = std::move(ids);
      }
      if (f == "ServedFoodsAvailableTime") s.ServedFoodsAvailableTime = value.get<float>();
      if (f == "GuestApperCountup") s.GuestApperCountup = value.get<float>();
      if (f == "Time") s.Time = value.get<std::int64_t>();
      if (f == "IsSaveInited") s.IsSaveInited = value.get<bool>();
      if (f == "IsGameClear") s.IsGameClear = value.get<bool>();
      if (f == "IsReview") s.IsReview = value.get<bool>();
      return;
    }
    case K::kGuest:
      needGuest(path.guestId);
      // Null deletes the record, which differs from an empty object: that one leaves a record with
      // default values.
      if (value.is_null()) {
        s.Guests.Remove(path.guestId);
        return;
      }
      // Reset first, so fields missing from the value get defaults instead of keeping what the old
      // record held.
      s.Guests[path.guestId] = {};
      MergeRecord(s.Guests[path.guestId], value);
      return;
    case K::kGuestField:
      needGuest(path.guestId);
      // Wraps the value as an object with one key, such as {"isRead": true}, so the merge changes
      // that field and leaves the others.
      MergeRecord(s.Guests[path.guestId], Json{{path.field, value}});
      return;
    case K::kGuchies: {
      needGuest(path.guestId);
      // Built on the side and moved in only after every entry has passed. A bad id throws with the
      // guest's old progress intact, while a good value replaces it entirely.
      Vesk::SaveData::GuchiProgress progress;
      for (const auto& [k, rec] : value.items()) {
        const int id = std::stoi(k);
        needGuchi(path.guestId, id);
        MergeRecord(progress[id], rec);
      }
      s.Guchies[path.guestId] = std::move(progress);
      return;
    }
    case K::kGuchi:
      needGuchi(path.guestId, path.guchiId);
      if (value.is_null()) {
        // Find is used instead of the index operator so that deleting from a guest without
        // progress does not create an empty entry.
        if (auto* p = s.Guchies.Find(path.guestId)) p->Remove(path.guchiId);
        return;
      }
      s.Guchies[path.guestId][path.guchiId] = {};
      MergeRecord(s.Guchies[path.guestId][path.guchiId], value);
      return;
    case K::kGuchiField:
      needGuchi(path.guestId, path.guchiId);
      MergeRecord(s.Guchies[path.guestId][path.guchiId], Json{{path.field, value}});
      return;
  }
}

// ---- dump --------------------------------------------------------------------

Json Simulator::Dump(const std::string& label) const {
  // A dump works in the background too, but seats and balloons are read from the main scene, so
  // without that scene it throws SimError.
  Require(false);
  const SaveManager& s = save();
  Json d = Json::object();
  d["label"] = label;
  d["frame"] = frames_;
  // Rounded to six decimals to hide the error of many small additions: 0.1 + 0.2 would otherwise
  // print as 0.30000000000000004.
  d["time"] = std::round(time_ * 1e6) / 1e6;
  d["Money"] = s.Money;
  d["ReleasedFoodIds"] = s.ReleasedFoodIds;
  d["ServedFoodIds"] = s.ServedFoodIds;
  d["ServedFoodsAvailableTime"] = F(s.ServedFoodsAvailableTime);
  d["GuestApperCountup"] = F(s.GuestApperCountup);
  d["SeatGuestIds"] = s.SeatGuestIds;
  d["Time"] = s.Time;
  d["IsSaveInited"] = s.IsSaveInited;
  d["IsGameClear"] = s.IsGameClear;
  d["IsReview"] = s.IsReview;
  d["ReviewCount"] = s.ReviewCount;
  d["Guests"] = SC::ToJson(Vesk::SaveData::GuestDict(s.Guests.entries()));
  Json guchies = Json::object();
  // JSON keys are text, so guest ids become strings such as "7".
  for (const auto& [id, progress] : s.Guchies)
    guchies[std::to_string(id)] = SC::ToJson(Vesk::SaveData::GuchiDict(progress.entries()));
  d["Guchies"] = std::move(guchies);

  Json seatList = Json::array();
  for (int i = 0; i < GameDef::SEAT_NUM; ++i) {
    Guest& g = guest(i);
    const auto* seta = g.GetGuestSeta();
    if (!seta) {
      // An empty seat is written as null, so the position in the list remains the seat number.
      seatList.push_back(nullptr);
      continue;
    }
    Json seat = Json::object();
    seat["status"] = GuestStatusName(g.status);
    // Turned into a one-item list to reuse the converter for stored seats, so a dump names the
    // fields as the store does. The fields are then copied in after the status.
    const Json fields = SC::ToJson(Vesk::SaveData::SeatList{*seta});
    for (const auto& [k, v] : fields[0].items()) seat[k] = v;
    seatList.push_back(std::move(seat));
  }
  d["seats"] = std::move(seatList);

  Json list = Json::array();
  for (const Balloon* b : balloons()) {
    const auto& p = b->transform().localPosition;
    list.push_back({{"guestId", b->GuestId},
                    {"guchiId", b->GuchiId},
                    {"totalTime", F(b->TotalTime)},
                    {"price", b->price()},
                    {"status", BalloonStatusName(b->_status)},
                    {"special", b->IsExitEventGuchi},
                    {"spoiled", b->spoiled()},
                    {"posX", F(p.x)},
                    {"posY", F(p.y)}});
  }
  d["balloons"] = std::move(list);

  // These values belong to the class, not to an object, so they can be read without looking up the
  // game manager.
  d["flags"] = {{"IsExitEventId", GameManager::IsExitEventId},
                {"GuchiDuration", F(GameManager::GuchiDuration)},
                {"IsNewGuchiEvent", GameManager::IsNewGuchiEvent},
                {"IsNewGuestEvent", GameManager::IsNewGuestEvent},
                {"IsNewFoodEvent", GameManager::IsNewFoodEvent},
                {"IsLevelupEvent", GameManager::IsLevelupEvent},
                {"WaitingPopupCount", GameManager::WaitingPopupCount},
                {"IsExitEvent", GameManager::IsExitEvent},
                {"IsGuestExitMessage", GameManager::IsGuestExitMessage},
                {"DebugSpeed", F(GameManager::DebugSpeed)},
                {"IsFever", GameManager::IsFever}};

  Json popups = Json::array();
  if (GameManager* gm = gameManager(); gm && gm->_popupLayerObj) {
    engine::Object* layer = gm->_popupLayerObj;
    for (size_t i = 0; i < layer->childCount(); ++i) {
      auto* p = layer->child(i)->GetComponent<EventPopup>();
      if (!p) continue;
      // An inactive popup is still waiting to be shown. One that is active but no longer shown is
      // on its way out and is left out of the dump, though popupShown may still count it.
      const bool pending = !p->object().activeSelf();
      if (!p->shown() && !pending) continue;  // closing
      // The kind decides what subjectId means: for new_food it is written as foodId, for all other
      // kinds as guestId.
      const std::string kind = p->kind();
      popups.push_back({{"kind", kind},
                        {"state", p->shown() ? "shown" : "pending"},
                        {kind == "new_food" ? "foodId" : "guestId", p->subjectId()}});
    }
  }
  d["popups"] = std::move(popups);
  return d;
}

}  // namespace sim
