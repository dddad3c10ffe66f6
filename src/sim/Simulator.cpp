#include "sim/Simulator.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "data/GameDef.h"
#include "data/entity/JsonRecord.h"
#include "data/entity/StoredCollections.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveFields.h"
#include "data/save/SaveManager.h"
#include "data/save/StoreExport.h"
#include "debug/DebugMode.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlLibraries.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Toggle.h"
#include "platform/AndroidUtilsClass.h"
#include "platform/PlatformServices.h"
#include "platform/plugin/PluginRegistry.h"
#include "platform/sound/SoundManager.h"
#include "scenes/GameScenes.h"
#include "scenes/ShareDialog.h"
#include "screens/ending/UIController.h"
#include "screens/help/HelpManager.h"
#include "screens/navigation/BackKeyMenu.h"
#include "screens/navigation/SceneHolder.h"
#include "screens/review/UIController.h"
#include "screens/title/TitleUIController.h"
#include "services/ads/AdSettings.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/ads/HouseAdManager.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigService.h"
#include "services/share/SnsButtonManager.h"
#include "services/share/SnsModalController.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"
#include "stall/Guest.h"
#include "stall/GuestViewManager.h"
#include "stall/StoreNotice.h"
#include "stall/popups/EventPopup.h"
#include "stall/popups/WelcomeBack.h"
#include "stall/reward/RewardButton.h"
#include "tabs/diary/UIController.h"
#include "tabs/guest/UIController.h"
#include "tabs/purchase/FoodButtonController.h"
#include "tabs/purchase/FoodsContainerController.h"
#include "tabs/purchase/PurchaseUIController.h"
#include "widgets/TextFitter.h"
#include "widgets/TitlebarSlider.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;
using Vesk::SaveData::SaveManager;
namespace SC = Vesk::SaveData::StoredCollections;

// The float as its shortest decimal, so dumps read 0.1 and not 0.100000001.
double F(float value) {
  return Vesk::SaveData::JsonFloat(value);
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
  if (!o || !o->activeInHierarchy()) return false;
  auto* b = o->GetComponent<engine::ui::Button>();
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
  b->OnPointerClick(engine::PointerEvent{});
  return true;
}

// Parsed master data, shared by every process of this program.
std::shared_ptr<const Vesk::Json::MasterData>& MasterCache(const std::filesystem::path& root,
                                                           const std::string& locale) {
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
  if (!mkdtemp(pattern.data())) throw SimError("cannot create a temporary data directory");
  return pattern;
}

}  // namespace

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
  previousMetrics_ = engine::ui::TextMetrics::Current();
  if (fontLibraries_->ttf() && metrics_->usable()) engine::ui::TextMetrics::Install(metrics_.get());
  // The game logs a great deal; unless asked, only errors are even formatted.
  engine::Log::SetVerbose(options_.verbose);
  engine::Log::Get().set_level(options_.verbose ? spdlog::level::trace : spdlog::level::err);
}

Simulator::~Simulator() {
  Stop();
  if (engine::ui::TextMetrics::Current() == metrics_.get())
    engine::ui::TextMetrics::Install(previousMetrics_);
  Vesk::Debug::DebugMode::Force(std::nullopt);
  if (ownsSettings_) ads::AdSettings::Install(std::nullopt);
  engine::Log::Get().set_level(spdlog::level::trace);
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

// ---- the run ----------------------------------------------------------------

void Simulator::Run(const Scenario& scenario, std::ostream& out) {
  try {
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
    ads::AdSettings settings = ads::AdSettings::Load(options_.assetRoot, std::nullopt);
    settings.Merge(*scenario.settings, "\"settings\"");
    ads::AdSettings::Install(settings);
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
  const auto ticks =
      static_cast<engine::Ticks>(std::llround(clockOffset_ * engine::kTicksPerSecond));
  return engine::LocalDateTime::FromTicks(clockBase_ + ticks, utcOffsetMinutes_);
}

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
  cfg.seed = seed_ + static_cast<std::uint64_t>(starts_);
  auto clock = std::make_unique<engine::ManualWallClock>(now());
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
  platform_->SetSpawner([this](const std::vector<std::string>& argv) {
    if (argv.size() > 1) links_.push_back(argv.back());
    if (notes && argv.size() > 1) *notes << "link opened: " << argv.back() << "\n";
    return true;
  });
  platform_->onPauseChanged = [this](bool paused) { paused_ = paused; };
  // The simulator is the only clock: a long frame is meant, not a stall.
  engine_->time().maximumDeltaTime = std::numeric_limits<float>::infinity();
  engine_->time().targetFrameRate = 45;
  app::RegisterGameScenes(*engine_);
  try {
    auto& master = MasterCache(options_.assetRoot, options_.locale);
    if (!master) master = Vesk::Json::JsonManager::LoadResource();
    Vesk::Json::JsonManager::Preload(master);
    engine_->LoadSceneNow(viaSplash ? "Splash" : "Main");
    Vesk::Json::JsonManager::Preload(nullptr);
    if (auto* rc = engine_->FindFirst<ads::RemoteConfigService>(); rc && waitNetwork)
      rc->WaitForFetch(std::chrono::seconds(10));
  } catch (const std::exception& e) {
    Vesk::Json::JsonManager::Preload(nullptr);
    Stop();
    throw SimError(std::string("cannot start: ") + e.what());
  }
}

void Simulator::Stop() {
  androidUtils_.reset();
  platform_.reset();
  engine_.reset();
  clock_ = nullptr;
  paused_ = false;
}

void Simulator::Quit() {
  Require(false);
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

void Simulator::AdvanceClock(double seconds) {
  clockOffset_ += seconds;
  if (clock_) clock_->Set(now());
}

void Simulator::Frame(double dt) {
  clockOffset_ += dt;
  clock_->Set(now());
  engine_->Frame(static_cast<float>(dt));
  ++frames_;
  time_ += dt * engine_->time().timeScale;
  if (afterFrame) afterFrame();
}

void Simulator::Frames(int count, double dt) {
  Require();
  if (count < 0 || !(dt > 0)) throw SimError("frames need a count of 0 or more and a dt above 0");
  for (int i = 0; i < count && engine_; ++i) Frame(dt);
}

void Simulator::RunFor(double seconds, double fps) {
  if (!(fps > 0) || seconds < 0) throw SimError("run needs seconds of 0 or more and fps above 0");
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

namespace {
// The ending scene once it has taken its request: what the player sees.
Vesk::Scene::Ending::UIController* EndingOnScreen(engine::Engine* e) {
  auto* ui = e ? e->FindFirst<Vesk::Scene::Ending::UIController>() : nullptr;
  return ui && ui->intent() ? ui : nullptr;
}
}  // namespace

bool Simulator::endingShown() const {
  return EndingOnScreen(engine_.get()) != nullptr;
}

bool Simulator::adOnScreen() const {
  auto* net = engine_ ? engine_->FindFirst<ads::LocalAdNetwork>() : nullptr;
  return net && (net->interstitialOnScreen() || net->videoOnScreen());
}

bool Simulator::covered() const {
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
    if (!o->destroyed() && o->name() != "BackgroundCanvas") out.push_back(o);
  }
  return out;
}

// ---- touches -----------------------------------------------------------------

void Simulator::FirstLaunch() {
  Require();
  auto* help = engine_->FindFirst<HelpManager>();
  if (!help) throw SimError("no first help is on screen (the store holds a started game)");
  help->Close();
}

int Simulator::Catch(std::optional<int> guestId, std::optional<int> guchiId) {
  Require();
  std::string what = "no visible balloon";
  if (guestId) what += " of guest " + std::to_string(*guestId);
  if (guchiId) what += " with grumble " + std::to_string(*guchiId);
  if (covered()) {
    if (guestId)
      throw SimError(what + ": the counter is covered by a popup, the help or an ending");
    return 0;
  }
  engine::Object& layer = balloonLayer();
  auto* group = layer.GetComponent<engine::ui::CanvasGroup>();
  std::vector<Balloon*> targets;
  // While parting words or an advice run the whole layer is hidden.
  if (!group || group->alpha > 0)
    for (Balloon* b : balloons()) {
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
  auto window = [this](int s) -> engine::Object* {
    Guest& g = guest(s);
    if (g.paid()) return nullptr;
    if (g.status == Guest::Status::FADEOUT) return g.conversation(Guest::Conversation::Bill);
    if (g.status == Guest::Status::EVENT) return g.conversation(Guest::Conversation::Advice);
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
  for (int s = 0; s < GameDef::SEAT_NUM; ++s) n += Click(window(s)) ? 1 : 0;
  return n;
}

int Simulator::Talk(std::optional<int> seat) {
  Require();
  auto window = [this](int s) -> engine::Object* {
    Guest& g = guest(s);
    return g.status == Guest::Status::EXIT_EVENT ? g.conversation(Guest::Conversation::ExitEvent)
                                                 : nullptr;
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

namespace {

// Touches the first popup of type P on the layer that is shown and takes the touch.
template <class P, class Touch>
bool TouchShown(engine::Object* layer, Touch&& touch) {
  for (size_t i = 0; layer && i < layer->childCount(); ++i)
    if (auto* p = layer->child(i)->GetComponent<P>(); p && p->shown() && touch(*p)) return true;
  return false;
}

}  // namespace

engine::Object* Simulator::popupLayer() const {
  if (endingShown()) return nullptr;
  GameManager* gm = gameManager();
  return gm ? gm->_popupLayerObj : nullptr;
}

bool Simulator::ClosePopup() {
  Require();
  return TouchShown<EventPopup>(popupLayer(),
                                [&](EventPopup& p) { return Click(p._closeButtonObj); });
}

bool Simulator::RestockFromCard() {
  Require();
  return TouchShown<WelcomeBack>(popupLayer(), [&](WelcomeBack& p) {
    return p._restockButtonObj && p._restockButtonObj->activeSelf() && Click(p._restockButtonObj);
  });
}

bool Simulator::LeaveEnding() {
  Require();
  auto* ending = EndingOnScreen(engine_.get());
  if (!ending) return false;
  ending->Leave();
  return true;
}

bool Simulator::PlayUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds && engine_; t += 1.0 / 45.0) {
    if (done()) return true;
    Frame(1.0 / 45.0);
  }
  return engine_ && done();
}

namespace {

const char* TabOf(const std::string& screen) {
  if (screen == "purchase") return "PurchaseTab";
  if (screen == "guest") return "GuestTab";
  if (screen == "diary") return "DiaryTab";
  if (screen == "food") return "FoodTab";
  if (screen == "setting") return "SettingTab";
  return "";
}

std::string ScreenName(const engine::Object& o) {
  if (auto* h = o.GetComponent<SceneHolder>()) return SceneHolder::Name(h->scene);
  if (o.GetComponent<HelpManager>()) return "Help";
  return o.name();
}

// The views open inside a screen, outermost first, as "<screen>/<view>".
std::vector<std::string> NestedViews(const engine::Object& o, const std::string& screen) {
  std::vector<std::string> out;
  auto shown = [&](engine::Object* v, const char* name) {
    if (v && v->activeSelf()) out.push_back(screen + "/" + name);
  };
  if (auto* g = o.GetComponent<Vesk::Scene::Guest::UIController>()) {
    shown(g->_detailView, "Detail");
    shown(g->_guchiView, "Grumble");
    shown(o.Find("EventCanvas"), "Replay");
  }
  if (auto* d = o.GetComponent<Vesk::Scene::Diary::UIController>()) shown(d->detailView, "Detail");
  return out;
}

bool SlidIn(engine::Object* screen) {
  engine::Object* bar = screen ? screen->Find("TitleBar") : nullptr;
  auto* group = bar ? bar->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  return !group || group->interactable;
}

}  // namespace

void Simulator::Open(const std::string& screen) {
  Require();
  if (covered())
    throw SimError("the " + screen +
                   " tab: the counter is covered by a popup, the help or an ending");
  if (!screens().empty())
    throw SimError("the " + screen + " tab: the " + ScreenName(*screens().back()) +
                   " screen is open over it");
  if (GameManager* gm = gameManager(); gm && gm->backKeyMenu())
    throw SimError("the " + screen + " tab: the quit dialog is over it");
  engine::Object* bar = engine_->Find("TabBar");
  engine::Object* tab = bar ? bar->Find(TabOf(screen)) : nullptr;
  if (!tab) throw SimError("the main scene has no " + screen + " tab");
  if (!Click(tab))
    throw SimError("the " + screen + " tab does nothing yet (its screen is not built)");
  engine::Object* opened = screens().empty() ? nullptr : screens().back();
  engine::Ref<engine::Object> ref(opened);
  if (!PlayUntil([&] { return !ref || SlidIn(ref.get()); }, 2))
    throw SimError("the " + screen + " screen did not finish opening");
}

void Simulator::Close() {
  Require();
  const auto open = screens();
  if (open.empty()) throw SimError("no screen is open");
  engine::Object* top = open.back();
  engine::Object* button = top->Find("TitleBar/BackButton");
  if (!button) button = top->Find("CloseButton");
  if (!Click(button))
    throw SimError("the " + ScreenName(*top) + " screen's close button does not answer");
  engine::Ref<engine::Object> ref(top);
  if (!PlayUntil([&] { return !ref; }, 5)) throw SimError("the screen did not close");
}

void Simulator::Back() {
  Require();
  engine_->input().PressBackKey();
  Frame(1.0 / 45.0);
}

void Simulator::Toggle(const std::string& setting) {
  Require();
  const auto open = screens();
  if (open.empty() || ScreenName(*open.back()) != "Setting")
    throw SimError("the settings screen is not the open screen");
  for (const char* panel : {"StaffPanel", "LicensePanel"})
    if (engine::Object* p = open.back()->Find(panel); p && p->activeSelf())
      throw SimError(std::string("the switches are behind the ") + panel);
  const std::string name = setting == "bgm"  ? "BgmButton"
                           : setting == "se" ? "SeButton"
                                             : "PushButton";
  if (!Click(open.back()->Find("Layer1/" + name)))
    throw SimError("the " + setting + " switch does not answer");
}

void Simulator::Screenshot(const std::filesystem::path& file) const {
  Require(false);
  auto renderer = engine::render::Renderer::Offscreen();
  if (!renderer) throw SimError("no software canvas to draw with");
  renderer->Draw(*engine_);
  if (!engine::render::SavePng(renderer->ReadPixels(), file))
    throw SimError("cannot write the screenshot " + file.string());
}

bool Simulator::Buy(const std::vector<int>& foods) {
  Require();
  SaveManager& s = save();
  const auto& table = Vesk::Json::JsonManager::Instance()->Foods();
  std::int64_t price = 0;
  for (int id : foods) {
    const auto* food = table.Find(id);
    if (!food) throw SimError("there is no food " + std::to_string(id));
    if (std::find(s.ReleasedFoodIds.begin(), s.ReleasedFoodIds.end(), id) ==
        s.ReleasedFoodIds.end())
      throw SimError("food " + std::to_string(id) + " is not released yet");
    price += food->cost_price;
  }
  Open("purchase");
  engine::Object* screen = screens().back();
  auto* ui = screen->GetComponent<Vesk::Scene::Purchase::PurchaseUIController>();
  if (!ui || !ui->foodsContainer) throw SimError("the purchase screen has no food grid");
  auto& buttons = ui->foodsContainer->buttonMatrix;
  auto touchFood = [&](int id) {
    auto it = buttons.find(id - 1);
    if (it == buttons.end() || !Click(&it->second->object()))
      throw SimError("the button of food " + std::to_string(id) + " does not answer");
  };
  // The pot's foods open selected: a finger unselects them first (one
  // without a button, not released, cannot be and stays in the selection).
  const std::vector<std::int32_t> preselected = ui->selectedFoodIds();
  for (auto it = preselected.rbegin(); it != preselected.rend(); ++it)
    if (buttons.count(*it - 1)) touchFood(*it);
  for (int id : foods) touchFood(id);
  if (!Click(screen->Find("Layer1/BuyButton"))) throw SimError("the buy button does not answer");
  engine::Ref<engine::Object> ref(screen);
  const bool bought = !SlidIn(screen);  // a purchase starts the slide-out at once
  if (!bought) {
    if (notes)
      *notes << "purchase refused: money " << s.Money << " is below the price " << price << "\n";
    Close();
    return false;
  }
  if (!PlayUntil([&] { return !ref; }, 5)) throw SimError("the purchase screen did not close");
  return true;
}

// ---- taps and ads --------------------------------------------------------------

namespace {

// The button or toggle a touch on o would work, or null.
engine::ui::Selectable* TouchControl(engine::Object* o) {
  for (const auto& c : o->components()) {
    auto* sel = dynamic_cast<engine::ui::Selectable*>(c.get());
    if (!sel ||
        (!dynamic_cast<engine::ui::Button*>(sel) && !dynamic_cast<engine::ui::Toggle*>(sel)))
      continue;
    if (!sel->destroyed() && sel->isActiveAndEnabled() && sel->IsInteractable()) return sel;
  }
  return nullptr;
}

// o's name, with "[k]" when siblings share it: the k-th of them, from 0.
std::string NameOf(const engine::Object* o) {
  const engine::Object* parent = o->parent();
  if (!parent) return o->name();
  int k = 0, same = 0;
  for (const auto& c : parent->children()) {
    if (c->destroyed() || c->name() != o->name()) continue;
    if (c.get() == o) k = same;
    ++same;
  }
  return same > 1 ? o->name() + "[" + std::to_string(k) + "]" : o->name();
}

std::string PathOf(const engine::Object* o) {
  std::string path = NameOf(o);
  for (const engine::Object* p = o->parent(); p; p = p->parent()) path = NameOf(p) + "/" + path;
  return path;
}

// The child named by one step of a path: "Name", or "Name[k]", the k-th
// live child of that name (from 0).
engine::Object* ChildByStep(const engine::Object& parent, std::string_view step) {
  std::string_view name = step;
  size_t k = 0;
  if (const size_t open = step.find('['); open != std::string_view::npos && step.back() == ']') {
    name = step.substr(0, open);
    const std::string digits(step.substr(open + 1, step.size() - open - 2));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
      return nullptr;
    k = std::stoul(digits);
  }
  for (const auto& c : parent.children()) {
    if (c->destroyed() || c->name() != name) continue;
    if (k-- == 0) return c.get();
  }
  return nullptr;
}

// The object at a path below o ("a/b[2]/c").
engine::Object* FindByPath(engine::Object* o, std::string_view path) {
  while (o && !path.empty()) {
    const size_t slash = path.find('/');
    o = ChildByStep(*o, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

bool IsSelfOrAncestor(const engine::Object* ancestor, const engine::Object* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Whether a touch at the middle of o's own picture (else of the first one
// under it) reaches o; sets coveredBy to what takes it instead.
bool Reachable(const engine::ui::DrawList& list, const engine::Object* o,
               const engine::Object** coveredBy) {
  const engine::ui::DrawItem* mine = nullptr;
  for (const auto& item : list.items()) {
    const engine::Object* g = &item.graphic->object();
    if (g == o) {
      mine = &item;
      break;
    }
    if (!mine && IsSelfOrAncestor(o, g)) mine = &item;
  }
  *coveredBy = nullptr;
  if (!mine) return false;
  const engine::Transform& t = mine->graphic->transform();
  const engine::Vec2 mid =
      mine->world.Apply({t.Left() + 0.5f * t.size.x, t.Bottom() + 0.5f * t.size.y});
  const engine::ui::DrawItem* hit = list.Raycast(mid);
  if (hit && IsSelfOrAncestor(o, &hit->graphic->object())) return true;
  *coveredBy = hit ? &hit->graphic->object() : nullptr;
  return false;
}

}  // namespace

void Simulator::Tap(const std::string& path) {
  Require();
  const std::string what = "tap \"" + path + "\": ";
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  engine::Object* o = nullptr;
  auto search = [&](engine::Scene& scene) {
    for (const auto& r : scene.roots()) {
      if (o || r->destroyed() || r->name() != rootName) continue;
      o = slash == std::string::npos
              ? r.get()
              : FindByPath(r.get(), std::string_view(path).substr(slash + 1));
    }
  };
  for (int i = 0; i < engine_->sceneCount(); ++i) search(*engine_->GetSceneAt(i));
  search(engine_->persistentScene());
  if (!o) throw SimError(what + "there is no such object");
  if (!o->activeInHierarchy()) throw SimError(what + "the object is not active");
  if (!TouchControl(o)) throw SimError(what + "the object is not touchable");
  engine::ui::DrawList list;
  list.Build(*engine_);
  const engine::Object* by = nullptr;
  if (!Reachable(list, o, &by))
    throw SimError(what + "the object is covered" + (by ? " by \"" + PathOf(by) + "\"" : ""));
  const engine::PointerEvent e{};
  auto comps = std::vector<engine::Component*>();
  for (const auto& c : o->components()) comps.push_back(c.get());
  for (auto* c : comps) c->OnPointerDown(e);
  for (auto* c : comps) c->OnPointerUp(e);
  for (auto* c : comps) c->OnPointerClick(e);
}

std::vector<std::string> Simulator::Touchables() const {
  Require(false);
  engine::ui::DrawList list;
  list.Build(*engine_);
  std::vector<std::string> out;
  std::vector<const engine::Object*> seen;
  const auto& items = list.items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    engine::Object* o = &it->graphic->object();
    while (o && !TouchControl(o)) o = o->parent();
    if (!o || !o->activeInHierarchy() || std::find(seen.begin(), seen.end(), o) != seen.end())
      continue;
    seen.push_back(o);
    const engine::Object* by = nullptr;
    if (Reachable(list, o, &by)) out.push_back(PathOf(o));
  }
  return out;
}

nlohmann::ordered_json Simulator::Texts() const {
  Require(false);
  engine::ui::DrawList list;
  list.Build(*engine_);
  const auto& items = list.items();
  const engine::ui::TextMetrics* metrics = engine::ui::TextMetrics::Current();
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto* label = dynamic_cast<const engine::ui::Text*>(items[i].graphic);
    if (!label || label->text.empty()) continue;
    const engine::Object& o = label->object();
    const engine::Transform& t = o.transform();
    // The lines as the renderer stacks them: a fitted label's own, else wrapped.
    std::string drawn;
    int lines = 0;
    const bool wraps = label->horizontalOverflow == engine::ui::Text::HorizontalOverflow::kWrap;
    const auto broken = engine::render::BreakLines(
        label->text, wraps && metrics ? t.size.x : 0, [&](std::string_view piece) {
          return metrics ? metrics->Width(piece, label->fontSize) : 0;
        });
    for (const auto& l : broken) {
      drawn += (lines++ ? "\n" : "") +
               engine::render::StripBreakMarks(
                   std::string_view(label->text).substr(l.begin, l.end - l.begin));
    }
    bool cut = false;
    if (const auto* fit = o.GetComponent<TextFitter>()) cut = fit->cut();
    if (metrics && lines > 0) {
      const float block =
          metrics->LineStep(label->fontSize) * label->lineSpacing * static_cast<float>(lines - 1) +
          metrics->LineHeight(label->fontSize);
      if (block > t.size.y + 0.5f) cut = true;  // lines fall outside the box
    }
    // What is drawn over the middle of the label, visibly.
    const engine::Vec2 mid =
        items[i].world.Apply({t.Left() + 0.5f * t.size.x, t.Bottom() + 0.5f * t.size.y});
    const engine::Object* by = nullptr;
    for (size_t j = items.size(); j-- > i + 1;) {
      const auto& above = items[j];
      const engine::Object& a = above.graphic->object();
      if (dynamic_cast<const engine::ui::InvisibleTouchArea*>(above.graphic)) continue;
      const float alpha = above.alpha * above.graphic->DrawColor().a;
      if (alpha < 0.05f) continue;
      const engine::Transform& at = a.transform();
      const engine::ui::Rect r =
          engine::ui::Rect::Bounds(above.world, at.Left(), at.Bottom(), at.size.x, at.size.y);
      if (!r.Contains(mid) || (above.clipped && !above.clip.Contains(mid))) continue;
      by = &a;
      break;
    }
    const double opacity =
        std::clamp(static_cast<double>(items[i].alpha) * label->DrawColor().a, 0.0, 1.0);
    out.push_back(
        {{"path", PathOf(&o)},
         {"text", drawn},
         {"opacity", std::round(opacity * 1000) / 1000},
         {"cut", cut},
         {"coveredBy", by ? nlohmann::ordered_json(PathOf(by)) : nlohmann::ordered_json()}});
  }
  return out;
}

void Simulator::WatchAd(double closeAfter) {
  Require();
  auto* net = engine_->FindFirst<ads::LocalAdNetwork>();
  if (!net || !net->videoOnScreen()) throw SimError("no rewarded video is on screen");
  RunFor(closeAfter);
  if (!engine_ || !net->videoOnScreen()) throw SimError("the rewarded video went away by itself");
  net->CloseVideo();
}

void Simulator::CloseAd() {
  Require();
  auto* net = engine_->FindFirst<ads::LocalAdNetwork>();
  if (net && net->interstitialOnScreen()) {
    if (!net->CloseInterstitial())
      throw SimError("the interstitial's close button is not active yet (2 s after it shows)");
    return;
  }
  if (auto* house = engine_->FindFirst<Tolva::Ads::HouseAdManager>();
      house && house->_dialog && house->_dialog->activeInHierarchy()) {
    house->OnClickClosed();
    return;
  }
  throw SimError("no interstitial or in-house ad is on screen");
}

void Simulator::WaitNetwork(double timeout) {
  Require(false);
  auto* rc = engine_->FindFirst<ads::RemoteConfigService>();
  if (!rc) return;
  const auto ms = std::chrono::milliseconds(std::llround(timeout * 1000));
  if (!rc->WaitForFetch(ms))
    throw SimError(
        fmt::format("the remote configuration's fetch is still pending after {} s", timeout));
}

Json Simulator::AdsDump() const {
  Json a = Json::object();
  auto* ads = engine_->FindFirst<GoogleAdsMob>();
  auto* net = engine_->FindFirst<ads::LocalAdNetwork>();
  a["banner"] = ads && ads->bannerShown();
  a["interstitialCounter"] = ads ? ads->interstitialCounter() : 0;
  a["interstitialsShown"] = net ? net->interstitialsShown() : 0;
  a["rewardLoaded"] = ads && ads->IsRewardVideoLoaded();
  a["onScreen"] = net && net->interstitialOnScreen() ? "interstitial"
                  : net && net->videoOnScreen()      ? "video"
                                                     : "none";
  GameManager* gm = gameManager();
  auto* button = gm && gm->_rewardButtonTemplate ? gm->_rewardButtonTemplate : nullptr;
  a["rewardButton"] = button ? Json{{"visible", button->visible()},
                                    {"totalTime", F(button->totalTime())},
                                    {"totalViewTime", F(button->totalViewTime())}}
                             : Json(nullptr);
  auto* house = engine_->FindFirst<Tolva::Ads::HouseAdManager>();
  a["houseAd"] = house && house->_dialog && house->_dialog->activeInHierarchy();
  Json values = Json::object();
  if (auto* rc = engine_->FindFirst<ads::RemoteConfigService>())
    for (const auto& [k, v] : rc->Snapshot()) values[k] = v;
  a["remoteConfig"] = std::move(values);
  return a;
}

void Simulator::Share() {
  Require();
  if (engine_->FindFirst<Vesk::SnsModal::SnsModalController>())
    throw SimError("the share dialog is already open");
  // The button belongs to the counter and hides while anything covers it.
  auto* guard = engine_->FindFirst<app::ShareButtonGuard>();
  // As the last frame's end would show it: an op between frames may have
  // closed what covered it.
  if (guard) guard->Refresh();
  if (guard && guard->CounterCovered())
    throw SimError(
        "the share button is hidden: a screen, a dialog, a popup, an ad or an ending covers the "
        "counter");
  if (!Click(engine_->Find("ShareButton"))) throw SimError("there is no share button to touch");
}

// ---- set ---------------------------------------------------------------------

namespace {

// Sets the record's fields named in v; other keys are ignored.
template <class Record>
void MergeRecord(Record& r, const Json& v) {
  for (const auto& item : v.items()) {
    Vesk::SaveData::Entity::ForEachField<Record>([&](const auto& field) {
      using T = Vesk::SaveData::Entity::FieldType<decltype(field)>;
      if (item.key() == field.name) r.*field.member = item.value().template get<T>();
    });
  }
}

}  // namespace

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
      const auto* f = Vesk::SaveData::FindSaveFieldNamed(path.field);
      if (!f) return;
      std::visit(
          [&](auto member) {
            using M = decltype(member);
            if constexpr (!std::is_same_v<M, std::monostate>) {
              auto& field = member(s);
              using T = std::remove_reference_t<decltype(field)>;
              if constexpr (std::is_same_v<T, Vesk::SaveData::IntList>) {
                auto ids = value.get<Vesk::SaveData::IntList>();
                if (f->ids == Vesk::SaveData::StoredIds::kFoods) needFoods(ids);
                if (f->ids == Vesk::SaveData::StoredIds::kSeatGuests)
                  for (int id : ids)
                    if (id != GameDef::SEAT_EXIT) needGuest(id);
                field = std::move(ids);
              } else if constexpr (std::is_arithmetic_v<T>) {
                field = value.get<T>();
              }
            }
          },
          f->member);
      return;
    }
    case K::kGuest:
      needGuest(path.guestId);
      if (value.is_null()) {
        s.Guests.Remove(path.guestId);
        return;
      }
      s.Guests[path.guestId] = {};
      MergeRecord(s.Guests[path.guestId], value);
      return;
    case K::kGuestField:
      needGuest(path.guestId);
      MergeRecord(s.Guests[path.guestId], Json{{path.field, value}});
      return;
    case K::kGuchies: {
      needGuest(path.guestId);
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
  Require(false);
  const SaveManager& s = save();
  Json d = Json::object();
  d["label"] = label;
  d["frame"] = frames_;
  d["time"] = std::round(time_ * 1e6) / 1e6;
  for (const char* name : kStateFields) {
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (!std::is_same_v<M, std::monostate>) {
            const auto& field = member(save());
            using T = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<T, float>)
              d[name] = F(field);
            else if constexpr (std::is_arithmetic_v<T> ||
                               std::is_same_v<T, Vesk::SaveData::IntList>)
              d[name] = field;
          }
        },
        Vesk::SaveData::FindSaveFieldNamed(name)->member);
  }
  d["Guests"] = SC::ToJson(Vesk::SaveData::GuestDict(s.Guests.entries()));
  Json guchies = Json::object();
  for (const auto& [id, progress] : s.Guchies)
    guchies[std::to_string(id)] = SC::ToJson(Vesk::SaveData::GuchiDict(progress.entries()));
  d["Guchies"] = std::move(guchies);

  // Before the counter (the splash, the title) there are no seats or balloons.
  const bool counter = gameManager() != nullptr;
  Json seatList = Json::array();
  for (int i = 0; counter && i < GameDef::SEAT_NUM; ++i) {
    Guest& g = guest(i);
    const auto* seta = g.GetGuestSeta();
    if (!seta) {
      seatList.push_back(nullptr);
      continue;
    }
    Json seat = Json::object();
    seat["status"] = GuestStatusName(g.status);
    const Json fields = Vesk::SaveData::RecordJson(*seta);
    for (const auto& [k, v] : fields.items()) seat[k] = v;
    seatList.push_back(std::move(seat));
  }
  d["seats"] = std::move(seatList);

  Json list = Json::array();
  for (const Balloon* b : counter ? balloons() : std::vector<Balloon*>{}) {
    // The stored record, with the live state before the position.
    const Json fields = Vesk::SaveData::RecordJson(b->GetSaveData());
    Json balloon = Json::object();
    for (const auto& [k, v] : fields.items()) {
      if (k == "posX") {
        balloon["status"] = BalloonStatusName(b->_status);
        balloon["special"] = b->IsExitEventGuchi;
        balloon["spoiled"] = b->spoiled();
      }
      balloon[k] = v;
    }
    list.push_back(std::move(balloon));
  }
  d["balloons"] = std::move(list);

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
      const bool pending = !p->object().activeSelf();
      if (!p->shown() && !pending) continue;  // closing
      const std::string kind = p->kind();
      if (auto* w = dynamic_cast<WelcomeBack*>(p)) {
        const WelcomeBack::Report& r = w->report();
        Json entry = {{"kind", kind},
                      {"state", p->shown() ? "shown" : "pending"},
                      {"awaySeconds", r.awaySeconds},
                      {"guests", r.guests},
                      {"balloons", r.balloons},
                      {"potEmptiedAfter", nullptr}};
        if (r.potEmptiedAfter) entry["potEmptiedAfter"] = F(*r.potEmptiedAfter);
        popups.push_back(std::move(entry));
        continue;
      }
      popups.push_back({{"kind", kind},
                        {"state", p->shown() ? "shown" : "pending"},
                        {kind == "new_food" ? "foodId" : "guestId", p->subjectId()}});
    }
  }
  d["popups"] = std::move(popups);

  Json scenes = Json::array();
  for (int i = 0; i < engine_->sceneCount(); ++i) scenes.push_back(engine_->GetSceneAt(i)->name());
  d["scenes"] = std::move(scenes);
  Json open = Json::array();
  for (engine::Object* o : screens()) {
    const std::string name = ScreenName(*o);
    open.push_back(name);
    for (const std::string& v : NestedViews(*o, name)) open.push_back(v);
  }
  d["screens"] = std::move(open);
  GameManager* gm = gameManager();
  auto* title = engine_->FindFirst<Vesk::Scene::Title::TitleUIController>();
  engine::Object* menuObj = gm ? gm->backKeyMenu() : title ? title->backKeyMenu() : nullptr;
  auto* menu = menuObj ? menuObj->GetComponent<BackKeyMenu>() : nullptr;
  d["dialog"] = menu ? Json(menu->text()) : Json(nullptr);
  engine::Object* badge = gm ? gm->_oyajiDiaryNewImage : nullptr;
  auto* badgeGroup = badge ? badge->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  d["diaryBadge"] = badgeGroup && badgeGroup->alpha > 0;
  auto* review = engine_->FindFirst<Vesk::Scene::Review::UIController>();
  // The message as written, before its fit into lines.
  const auto* reviewFit =
      review && review->_message ? review->_message->object().GetComponent<TextFitter>() : nullptr;
  d["review"] = review ? Json{{"message", reviewFit          ? reviewFit->source()
                                          : review->_message ? review->_message->text
                                                             : ""},
                              {"picture", review->_chara ? review->_chara->sprite.path : ""}}
                       : Json(nullptr);
  const auto bgm = SoundManager::Instance() ? SoundManager::Instance()->playingBgm() : std::nullopt;
  d["bgm"] = bgm ? Json(SoundManager::Name(*bgm)) : Json(nullptr);
  d["settings"] = {{"bgm", !s.SystemMenu.isBgmDisabled},
                   {"se", !s.SystemMenu.isSeDisabled},
                   {"notification", !s.SystemMenu.isNotificationDisabled}};
  d["ads"] = AdsDump();
  d["touchables"] = Touchables();
  d["texts"] = Texts();
  // Only while a damaged store's notice is up.
  if (engine::Object* o = engine_ ? engine_->Find("StoreNotice") : nullptr)
    if (auto* notice = o->GetComponent<StoreNotice>(); notice && notice->shown())
      d["notice"] = notice->text();
  d["notifications"] = notifications_->Dump();

  Json share = nullptr;
  if (auto* dialog = engine_->FindFirst<Vesk::SnsModal::SnsModalController>()) {
    auto* group = dialog->object().GetComponent<engine::ui::CanvasGroup>();
    auto* buttons = dialog->object().GetComponent<Vesk::SnsModal::SnsButtonManager>();
    share = {{"state", group && group->alpha > 0 ? "shown" : "opening"},
             {"picture", !dialog->_shotPath.empty()},
             {"saved", dialog->_isShotSaved},
             {"shareEnabled", buttons && buttons->_shareButton &&
                                  buttons->_shareButton->object().activeSelf() &&
                                  buttons->_shareButton->IsInteractable()}};
  }
  d["share"] = std::move(share);
  d["shared"] = {{"gallery", sharing_->saved.size()}, {"posts", sharing_->shared.size()}};
  return d;
}

}  // namespace sim
