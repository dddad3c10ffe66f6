/*
 * Plays a parsed scenario on the real engine: Begin resets the counters, clock, store and
 * settings, then Apply maps each step to one op. An engine exists only between Start and Stop,
 * while the data directory, the clock offset, the notifications and the image shelf carry over
 * from one engine to the next. Frame moves the wall clock and then runs the engine, so game time
 * and clock advance together. The accessors at the end look the scene's objects up afresh on each
 * call, because a quit or a scene change would leave kept pointers dangling.
 */
#include "sim/Simulator.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "data/save/StoreExport.h"
#include "debug/DebugMode.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlLibraries.h"
#include "engine/ui/TextMetrics.h"
#include "platform/AndroidUtilsClass.h"
#include "platform/PlatformServices.h"
#include "platform/plugin/PluginRegistry.h"
#include "scenes/GameScenes.h"
#include "screens/ending/UIController.h"
#include "screens/help/HelpManager.h"
#include "screens/navigation/SceneHolder.h"
#include "services/ads/AdSettings.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigService.h"
#include "sim/SimulatorParts.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"
#include "stall/Guest.h"
#include "stall/GuestViewManager.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;
using Vesk::SaveData::SaveManager;

// Parsed master data, shared by every process of this program.
std::shared_ptr<const Vesk::Json::MasterData>& MasterCache(const std::filesystem::path& root,
                                                           const std::string& locale) {
  // The caller gets a reference to the slot itself: a changed root or locale empties it, and
  // whoever finds it null loads the data and stores it there. There is one slot, so alternating
  // between two locales loads again each time.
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
  // mkdtemp replaces the six X characters in place, so the string has to be writable and holds the
  // real name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "yatai-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw SimError("cannot create a temporary data directory");
  return pattern;
}

}  // namespace

// The notification service reads clockOffset_ at each call, so delays keep counting down across a
// quit, a restart and a clock step.
Simulator::Simulator(SimOptions options)
    : options_(std::move(options)),
      notifications_(std::make_unique<SimNotifications>([this] { return clockOffset_; })),
      sharing_(std::make_unique<SimSharing>()) {
  if (options_.dataDir) {
    // The store creates it (owner only) when the first process starts.
    dataDir_ = *options_.dataDir;
  } else {
    dataDir_ = MakeTempDir();
    ownsDataDir_ = true;
  }
  // What a release shows, on every build: scenarios and their outputs stay one.
  Vesk::Debug::DebugMode::Force(false);
  fontLibraries_ = engine::render::SdlLibraries::Acquire();
  fonts_ = std::make_unique<engine::render::Fonts>();
  metrics_ = std::make_unique<engine::render::FontMetrics>(*fonts_);
  // Kept so that the destructor can put the earlier measure back.
  previousMetrics_ = engine::ui::TextMetrics::Current();
  // Without the font library or a usable font, the measure already installed stays in force.
  if (fontLibraries_->ttf() && metrics_->usable()) engine::ui::TextMetrics::Install(metrics_.get());
  // The game logs a great deal; unless asked, only errors are even formatted.
  engine::Log::SetVerbose(options_.verbose);
  engine::Log::Get().set_level(options_.verbose ? spdlog::level::trace : spdlog::level::err);
}

Simulator::~Simulator() {
  // The engine goes first, while the metrics and plugin classes its objects may use still exist.
  Stop();
  // Restored only if this simulator's measure is still the current one, so one installed later by
  // somebody else is left alone.
  if (engine::ui::TextMetrics::Current() == metrics_.get())
    engine::ui::TextMetrics::Install(previousMetrics_);
  Vesk::Debug::DebugMode::Force(std::nullopt);
  if (ownsSettings_) ads::AdSettings::Install(std::nullopt);
  engine::Log::Get().set_level(spdlog::level::trace);
  if (ownsDataDir_) {
    // The error_code form keeps a failed removal from throwing out of the destructor. A directory
    // named by the caller is not removed.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

// ---- the run ----------------------------------------------------------------

void Simulator::Run(const Scenario& scenario, std::ostream& out) {
  // A failure in the set-up belongs to no step, so its message starts with "scenario: " instead of
  // a step prefix.
  try {
    Begin(scenario);
  } catch (const std::exception& e) {
    throw ScenarioError(std::string("scenario: ") + e.what());
  }
  for (size_t i = 0; i < scenario.steps.size(); ++i) {
    const Step& step = scenario.steps[i];
    // SimError derives from std::exception, so its handler has to come first; what reaches the
    // second one is reported as a failure of the game. Both stop the process without running its
    // quit callbacks.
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
  Stop();
  seed_ = scenario.seed;
  starts_ = 0;
  frames_ = 0;
  time_ = 0;
  clockBase_ = scenario.clock.ToTicks();
  utcOffsetMinutes_ = scenario.clock.utcOffsetMinutes;
  clockOffset_ = 0;
  notifications_->Clear();
  sharing_->Clear();

  // A new store and a file share this path: for a new one entries stays empty, so whatever the
  // directory held is replaced by nothing. Keeping the store skips the block.
  if (scenario.store != Scenario::Store::kKeep) {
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
      // The store object ends with this block, before Start hands the same directory to an engine.
      engine::PreferenceStore store(dataDir_);
      store.ReplaceAll(entries);
    } catch (const engine::StoreError& e) {
      throw SimError(e.what());
    }
  }

  // A scenario's settings hold for its run only.
  if (ownsSettings_) ads::AdSettings::Install(std::nullopt);
  ownsSettings_ = false;
  if (scenario.settings) {
    // The scenario's settings are merged over those loaded from the asset root, so a script names
    // just the values it changes.
    ads::AdSettings settings = ads::AdSettings::Load(options_.assetRoot, std::nullopt);
    settings.Merge(*scenario.settings, "\"settings\"");
    ads::AdSettings::Install(settings);
    // Set after the install, so a merge that throws leaves nothing marked for undoing.
    ownsSettings_ = true;
  }

  // The stall's class-wide values live for a process; a run is a new one.
  GameManager::ResetEventFlags();
  GameManager::GuchiDuration = 0;
  GameManager::DebugSpeed = 1;
}

void Simulator::Apply(const Step& step, std::ostream& out) {
  switch (step.op) {
    case Op::kStart:
      return Start(step.waitNetwork, step.viaSplash);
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
      // The results of this and the following ops are for callers in code. A script drops them, so
      // only an exception stops it.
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
    case Op::kRestockFromCard:
      RestockFromCard();
      return;
    case Op::kLeaveEnding:
      LeaveEnding();
      return;
    case Op::kBuy:
      Buy(step.foods);
      return;
    case Op::kOpen:
      return Open(step.name);
    case Op::kClose:
      return Close();
    case Op::kBack:
      return Back();
    case Op::kToggle:
      return Toggle(step.name);
    case Op::kScreenshot:
      return Screenshot(step.name);
    case Op::kShare:
      return Share();
    case Op::kSet:
      return Set(step.setPath, step.value);
    case Op::kDump:
      // One JSON object per line, flushed at once so that a reader sees each dump while the script
      // is still running.
      out << Dump(step.label).dump() << '\n';
      out.flush();
      return;
    case Op::kTap:
      return Tap(step.tapPath);
    case Op::kWatchAd:
      return WatchAd(step.closeAfter);
    case Op::kCloseAd:
      return CloseAd();
    case Op::kWaitNetwork:
      return WaitNetwork(step.timeout);
  }
}

// ---- the process -------------------------------------------------------------

engine::LocalDateTime Simulator::now() const {
  // The whole offset is converted anew on each call, so the rounding of single frames does not add
  // up over a long run.
  const auto ticks =
      static_cast<engine::Ticks>(std::llround(clockOffset_ * engine::kTicksPerSecond));
  return engine::LocalDateTime::FromTicks(clockBase_ + ticks, utcOffsetMinutes_);
}

// Guards the ops. Quit, Pause and Resume pass false because they must also work, or report their
// own error, while the app is in the background.
void Simulator::Require(bool foreground) const {
  if (!engine_) throw SimError("no process is running (start one first)");
  if (foreground && paused_) throw SimError("the app is in the background (resume it first)");
}

void Simulator::Start(bool waitNetwork, bool viaSplash) {
  if (engine_) throw SimError("the process is already running");
  engine::EngineConfig cfg;
  cfg.assetRoot = options_.assetRoot;
  cfg.locale = options_.locale;
  cfg.dataDir = dataDir_;
  // Each process of a run gets its own seed: with seed 7 the first start uses 7 and the second 8.
  // Begin sets starts_ back to 0, so running the scenario again gives the same seeds.
  cfg.seed = seed_ + static_cast<std::uint64_t>(starts_);
  cfg.images = images_;
  auto clock = std::make_unique<engine::ManualWallClock>(now());
  // Taken before ownership moves into the config, and stored in clock_ only once the engine is
  // built, so a failed start leaves no dangling pointer.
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
  // Links are noted, not opened; going to the background is a pause here.
  platform_ = std::make_unique<platform::PlatformServices>(*engine_);
  androidUtils_ = std::make_unique<Vesk::Plugin::ScopedPluginClass>(platform::AndroidUtilsClass());
  // The last argument is recorded as the link, and true tells the caller that the launch worked. A
  // command without arguments is accepted but not recorded.
  platform_->SetSpawner([this](const std::vector<std::string>& argv) {
    if (argv.size() > 1) links_.push_back(argv.back());
    if (notes && argv.size() > 1) *notes << "link opened: " << argv.back() << "\n";
    return true;
  });
  // Pause and Resume only send an app event; paused_ changes when the platform reports back here.
  platform_->onPauseChanged = [this](bool paused) { paused_ = paused; };
  // The simulator is the only clock: a long frame is meant, not a stall.
  engine_->time().maximumDeltaTime = std::numeric_limits<float>::infinity();
  engine_->time().targetFrameRate = 45;
  app::RegisterGameScenes(*engine_);
  try {
    // Being a reference, this lets the load below fill the cache for later processes too.
    auto& master = MasterCache(options_.assetRoot, options_.locale);
    if (!master) master = Vesk::Json::JsonManager::LoadResource();
    // The shared data is offered for this one scene load and withdrawn afterwards, on the failure
    // path as well.
    Vesk::Json::JsonManager::Preload(master);
    engine_->LoadSceneNow(viaSplash ? "Splash" : "Main");
    Vesk::Json::JsonManager::Preload(nullptr);
    if (auto* rc = engine_->FindFirst<ads::RemoteConfigService>(); rc && waitNetwork)
      rc->WaitForFetch(std::chrono::seconds(10));
  } catch (const std::exception& e) {
    Vesk::Json::JsonManager::Preload(nullptr);
    // The engine already exists at this point, so it is torn down to let a later Start succeed.
    Stop();
    throw SimError(std::string("cannot start: ") + e.what());
  }
}

// Tears down in reverse order of construction, since the plugin class works through platform_ and
// platform_ refers to the engine. It does not call the engine's Quit, which is how a run ends
// without a save. With no process running the resets do nothing.
void Simulator::Stop() {
  androidUtils_.reset();
  platform_.reset();
  engine_.reset();
  clock_ = nullptr;
  paused_ = false;
}

void Simulator::Quit() {
  Require(false);
  // The quit callbacks save, so they have to run before Stop destroys the engine.
  engine_->Quit();
  Stop();
}

void Simulator::Pause() {
  Require(false);
  if (paused_) throw SimError("the app is already in the background");
  platform_->OnAppEvent(platform::AppEvent::kMinimized);
}

void Simulator::Resume() {
  Require(false);
  if (!paused_) throw SimError("the app is not in the background");
  platform_->OnAppEvent(platform::AppEvent::kRestored);
}

// Also works between processes: the offset moves and the next Start builds its clock from it. No
// frame runs, so frames_ and time_ stay as they are.
void Simulator::AdvanceClock(double seconds) {
  clockOffset_ += seconds;
  if (clock_) clock_->Set(now());
}

void Simulator::Frame(double dt) {
  // The clock moves first, so game code in this frame reads the time at the frame's end.
  clockOffset_ += dt;
  clock_->Set(now());
  engine_->Frame(static_cast<float>(dt));
  ++frames_;
  // Game time follows the time scale as it stands after the frame: 0.02 s at scale 2 adds 0.04
  // here, while the wall clock moved by 0.02.
  time_ += dt * engine_->time().timeScale;
  if (afterFrame) afterFrame();
}

void Simulator::Frames(int count, double dt) {
  Require();
  // Written as !(dt > 0) so that NaN is refused too; dt <= 0 would let it through.
  if (count < 0 || !(dt > 0)) throw SimError("frames need a count of 0 or more and a dt above 0");
  // The engine is tested before each frame because an afterFrame callback may quit the process. A
  // pause in between does not end the loop.
  for (int i = 0; i < count && engine_; ++i) Frame(dt);
}

void Simulator::RunFor(double seconds, double fps) {
  if (!(fps > 0) || seconds < 0) throw SimError("run needs seconds of 0 or more and fps above 0");
  // Rounds to whole frames: 1 s at 45 fps plays 45, and 0.03 s, which is 1.35 frames, plays one.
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

// Returns null instead of throwing, so the popup and screen queries can answer without a process.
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
  // The range is tested before the array is read. A bad seat number, a missing seat object and a
  // missing component all end in the same error.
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

// In the layer's child order, skipping children without a Balloon. Throws when the main scene is
// not loaded, unlike popupShown, which then says false.
std::vector<Balloon*> Simulator::balloons() const {
  std::vector<Balloon*> out;
  engine::Object& layer = balloonLayer();
  for (size_t i = 0; i < layer.childCount(); ++i)
    if (auto* b = layer.child(i)->GetComponent<Balloon>()) out.push_back(b);
  return out;
}

bool Simulator::popupShown() const {
  GameManager* gm = gameManager();
  if (!gm || !gm->_popupLayerObj) return false;
  engine::Object* layer = gm->_popupLayerObj;
  // A closing popup still covers the counter until it is gone.
  for (size_t i = 0; i < layer->childCount(); ++i)
    if (layer->child(i)->activeSelf() && !layer->child(i)->destroyed()) return true;
  return false;
}

// A controller counts as an ending on screen only once it has an intent.
Vesk::Scene::Ending::UIController* EndingOnScreen(engine::Engine* e) {
  auto* ui = e ? e->FindFirst<Vesk::Scene::Ending::UIController>() : nullptr;
  return ui && ui->intent() ? ui : nullptr;
}

// Prefers the scene name from the holder, then the help, and falls back to the object's own name.
std::string ScreenName(const engine::Object& o) {
  if (auto* h = o.GetComponent<SceneHolder>()) return SceneHolder::Name(h->scene);
  if (o.GetComponent<HelpManager>()) return "Help";
  return o.name();
}

bool Simulator::endingShown() const {
  return EndingOnScreen(engine_.get()) != nullptr;
}

bool Simulator::adOnScreen() const {
  auto* net = engine_ ? engine_->FindFirst<ads::LocalAdNetwork>() : nullptr;
  return net && (net->interstitialOnScreen() || net->videoOnScreen());
}

bool Simulator::covered() const {
  // One of these is enough. The help counts as soon as its manager is found in the engine, with no
  // test of what it shows.
  return popupShown() || endingShown() || adOnScreen() ||
         (engine_ && engine_->FindFirst<HelpManager>() != nullptr);
}

std::vector<engine::Object*> Simulator::screens() const {
  std::vector<engine::Object*> out;
  GameManager* gm = gameManager();
  engine::Object* layer = gm ? gm->_tabCanvasLayerTransform : nullptr;
  if (!layer) return out;
  for (size_t i = 0; i < layer->childCount(); ++i) {
    engine::Object* o = layer->child(i);
    // Destroyed objects can still be listed as children, so they are skipped along with the
    // backdrop, which is told apart by its exact name.
    if (!o->destroyed() && o->name() != "BackgroundCanvas") out.push_back(o);
  }
  return out;
}

}  // namespace sim
