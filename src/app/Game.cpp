#include "app/Game.h"

#include <signal.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/AssetRoot.h"
#ifdef __EMSCRIPTEN__
#include "app/WebMain.h"
#include "app/WebPlugins.h"
#else
#include "app/DesktopPlugins.h"
#endif
#include "app/WidgetGallery.h"
#include "data/master/MasterData.h"
#include "debug/DebugMode.h"
#include "debug/DebugUIController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/ui/EventRouter.h"
#include "platform/BuildInfo.h"
#include "platform/MainLoop.h"
#include "platform/PlatformServices.h"
#include "platform/sound/SoundManager.h"
#include "scenes/DebugScene.h"
#include "scenes/GameScenes.h"
#include "services/ads/AdSettings.h"

namespace app {

void RegisterScenes(engine::Engine& eng) {
  RegisterGameScenes(eng);
  if (Vesk::Debug::DebugMode::IsEnabled())
    eng.RegisterScene(Vesk::Debug::DebugUIController::DEBUG_SCENEFILE, BuildDebugScene);
  eng.RegisterScene("Empty", [](engine::Scene&) {});
  eng.RegisterScene(kWidgetGalleryScene,
                    [](engine::Scene& s) { BuildWidgetGallery(s, YATAI_GALLERY_DIR); });
}

std::string StartScene(const Options& options) {
  return options.headless || options.offscreen ? "Main" : "Splash";
}

namespace {

volatile std::sig_atomic_t gQuitSignal = 0;

void OnQuitSignal(int sig) {
  gQuitSignal = sig;
}

// SIGTERM, SIGHUP and SIGINT end the game the way closing it does, with the
// quit save. Installed after the window, so SDL's own handlers give way.
void CatchQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
}

// The last save before the process ends: a failure is logged, tried once
// more, and the game still ends cleanly with the last good save on disk.
void FinalSave(engine::Engine& eng) {
  if (!eng.hasPrefs()) return;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    try {
      eng.prefs().Save();
      return;
    } catch (const engine::StoreError& e) {
      engine::Log::Error("final save failed (attempt {} of 2): {}", attempt, e.what());
    }
  }
}

// Tells the player, not only the log, where a damaged store was kept.
void ReportKeptCopies(engine::Engine& eng) {
  if (!eng.hasPrefs()) return;
  for (const auto& copy : eng.prefs().keptCopies()) {
    std::cerr << "yatai: part of your save could not be read; the store as it was is kept in "
              << copy.string() << "\n";
    engine::Log::Error("the damaged store is kept in {}", copy.string());
  }
}

// Closes the log on every way out of RunGame.
struct LogCloser {
  ~LogCloser() {
    if (armed) engine::Log::Close();
  }
  void release() { armed = false; }
  bool armed = true;
};

platform::AppEvent ToAppEvent(engine::render::Window::Signal s) {
  using Signal = engine::render::Window::Signal;
  switch (s) {
    case Signal::kMinimized:
      return platform::AppEvent::kMinimized;
    case Signal::kFocusLost:
      return platform::AppEvent::kFocusLost;
    case Signal::kFocusGained:
      return platform::AppEvent::kFocusGained;
    case Signal::kRestored:
    case Signal::kQuit:
      break;
  }
  return platform::AppEvent::kRestored;
}

// Without X11 or Wayland, SDL falls back on drivers that show nothing. A
// driver the user picked (SDL_VIDEODRIVER) is taken on trust.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

// The engine's configuration from the options: the assets, the plug-ins,
// the seed and the ad settings. A failure is said and its exit status returned.
int Configure(const app::Options& opt, engine::EngineConfig& cfg) {
  try {
    cfg.assetRoot = FindAssetRoot(AssetSearch::ForThisProgram());
  } catch (const AssetsNotFound& e) {
    std::cerr << "yatai: " << e.what() << "\n";
    return 1;
  }
#ifdef __EMSCRIPTEN__
  RegisterWebPlugins();
#else
  RegisterDesktopPlugins(opt.dataDir, cfg.assetRoot);
#endif
  if (opt.debug) Vesk::Debug::DebugMode::Force(true);
  cfg.locale = opt.lang;
  cfg.dataDir = opt.dataDir;
  if (opt.seed)
    cfg.seed = *opt.seed;
  else
    cfg.seed = static_cast<std::uint64_t>(std::random_device{}());

  try {
    ads::AdSettings::Install(
        ads::AdSettings::Load(cfg.assetRoot, ads::AdSettings::UserConfigFile()));
  } catch (const ads::SettingsError& e) {
    std::cerr << "yatai: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

// The engine on the store; null when the store is locked or cannot be read (said).
std::unique_ptr<engine::Engine> OpenEngine(engine::EngineConfig cfg) {
  try {
    return std::make_unique<engine::Engine>(std::move(cfg));
  } catch (const engine::StoreLockedError& e) {
    std::cerr << "yatai: " << e.what() << "\n";
  } catch (const engine::StoreError& e) {
    std::cerr << "yatai: " << e.what() << "\n";
  }
  return nullptr;
}

// Everything the frames use lives on the heap: in the browser, RunGame
// returns to the page before the first frame.
struct Running {
  Running(std::unique_ptr<engine::Engine> e) : eng(std::move(e)), router(*eng), services(*eng) {}
  std::unique_ptr<engine::Engine> eng;
  engine::ui::EventRouter router;
  platform::PlatformServices services;
  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::Renderer> renderer;
  std::unique_ptr<engine::audio::MixerAudioBackend> mixer;
  std::unique_ptr<engine::ClockSource> clock;
  engine::render::RgbImage shot;
  int frame = 0;
};

// Headless: nothing drawn, nothing heard. Offscreen: drawn into memory.
// Otherwise a window, and sound when there is a device. Returns the exit
// status of a failure, 0 otherwise.
int OpenOutputs(const app::Options& opt, Running& run) {
  auto& window = run.window;
  auto& renderer = run.renderer;
  if (opt.offscreen) {
    renderer = engine::render::Renderer::Offscreen();
  } else if (!opt.headless) {
    window = engine::render::Window::Open(platform::PlatformServices::shownName());
    if (!window) {
      std::cerr << "yatai: cannot open a window (try --headless or --offscreen)\n";
      return 1;
    }
    renderer = engine::render::Renderer::ForWindow(window->sdl(), !window->cpuGlDriver().empty());
#ifndef __EMSCRIPTEN__
    // The page opens it on the first touch or key (OpenAudioLater).
    run.mixer = engine::audio::MixerAudioBackend::Open();
#endif
  }
  if (!opt.headless && !renderer) {
    std::cerr << "yatai: no renderer\n";
    return 1;
  }
  if (window && !window->cpuGlDriver().empty())
    engine::Log::Debug("the GL driver ({}) draws on the CPU: using the software rasterizer",
                       window->cpuGlDriver());
  if (renderer) {
    renderer->Attach(*run.eng);
    engine::Log::Debug("drawing with {} at {} x {} pixels",
                       renderer->backend() == engine::render::Renderer::Backend::kSdl
                           ? "SDL's renderer"
                           : "the software rasterizer",
                       renderer->mapping().pixelWidth, renderer->mapping().pixelHeight);
  }
  return 0;
}

// The window's minimise, the quit signals, the sound device and what a pause does.
void WirePlatform(Running& run) {
  auto& router = run.router;
  if (run.window) run.services.minimizeWindow = [w = run.window.get()] { w->Minimize(); };
  CatchQuitSignals();
  engine::audio::AudioBackend::Install(run.mixer.get());
  run.services.onPauseChanged = [&router](bool paused) {
    engine::audio::AudioBackend::Current().SetPaused(paused);
    if (paused) router.ReleaseAll();
  };
}

// Loads the first scene; the exit status when the master data cannot be read, 0 otherwise.
int LoadStartScene(Running& run, const std::string& start) {
  try {
    run.eng->LoadSceneNow(start);
  } catch (const Vesk::Json::MasterDataError& e) {
    // The game cannot run without its tables: one clear message, no partial start.
    std::cerr << "yatai: " << e.what() << "\n";
    engine::Log::ErrorText(e.what());
    return 1;
  }
  ReportKeptCopies(*run.eng);
  run.eng->time().targetFrameRate = 45;
  if (run.window)
    run.clock = std::make_unique<engine::RealClockSource>();
  else
    run.clock = std::make_unique<engine::DrivenClockSource>(1.0f / 45.0f);
  return 0;
}

#ifdef __EMSCRIPTEN__
// The browser lets a page start sound only from a touch or a key: the device
// opens then, and the music already asked for starts.
std::function<void()> OpenAudioLater(const std::shared_ptr<Running>& run) {
  return [weak = std::weak_ptr<Running>(run)] {
    auto r = weak.lock();
    if (!r || r->mixer || !r->window) return;
    r->mixer = engine::audio::MixerAudioBackend::Open();
    if (!r->mixer) return;
    auto* sound = SoundManager::Instance();
    const auto bgm = sound ? sound->playingBgm() : std::nullopt;
    // The silent backend's voices mean nothing to the new one.
    if (sound) sound->StopAll();
    engine::audio::AudioBackend::Install(r->mixer.get());
    r->mixer->SetPaused(r->services.paused());
    if (sound && bgm) sound->PlayBGM(*bgm);
  };
}
#endif

// One frame: false when the loop ends.
std::function<bool()> FrameStep(std::shared_ptr<Running> run, int frames, bool screenshot) {
  return [run, frames, screenshot]() -> bool {
    auto& eng = run->eng;
    auto& window = run->window;
    auto& renderer = run->renderer;
    auto& platformServices = run->services;
    if (!((frames < 0 || run->frame < frames) && !eng->quitRequested())) return false;
    if (gQuitSignal) {
      engine::Log::Debug("signal {}: quitting", static_cast<int>(gQuitSignal));
      platformServices.Quit();
      return false;
    }
    if (window) {
      window->PumpEvents(
          eng->input(), [&](float x, float y) { return renderer->WindowToLayout(x, y); },
          [&](engine::render::Window::Signal s) {
            if (s == engine::render::Window::Signal::kQuit)
              platformServices.Quit();
            else
              platformServices.OnAppEvent(ToAppEvent(s));
          });
      if (eng->quitRequested()) return false;
    }
    eng->Frame(run->clock->NextFrame(eng->time().targetFrameRate));
    // The frame is read before it is shown; unbounded runs keep the latest.
    if (renderer && screenshot && (frames < 0 || run->frame == frames - 1))
      run->shot = renderer->ReadPixels();
    if (renderer) renderer->Present();
    engine::Log::Tick();
    ++run->frame;
    return true;
  };
}

// The loop's end: quit, the screenshot, the final save, then everything torn
// down in order. Returns the exit status.
std::function<int()> FinishStep(std::shared_ptr<Running> run,
                                std::optional<std::filesystem::path> shotFile) {
  return [run, shotFile]() mutable -> int {
    const LogCloser closeLog;
    auto& eng = run->eng;
    if (!eng->quitRequested()) eng->Quit();
    int rc = 0;
    if (shotFile) {
      if (run->shot.empty() || !engine::render::SavePng(run->shot, *shotFile)) {
        std::cerr << "yatai: no screenshot written to " << shotFile->string() << "\n";
        rc = 1;
      }
    }
    FinalSave(*eng);
    engine::Log::Debug("quit after {} frames", eng->time().frameCount);
    engine::audio::AudioBackend::Install(nullptr);
    eng.reset();
    run->renderer.reset();
    run->mixer.reset();
    run->window.reset();
    run.reset();
    return rc;
  };
}

}  // namespace

int RunGame(const app::Options& opt) {
  if (!opt.headless && !opt.offscreen && !HasDisplay()) {
    std::cerr << "yatai: no display (neither X11 nor Wayland); run with --headless or "
                 "--offscreen\n";
    return 1;
  }
  engine::EngineConfig cfg;
  if (const int rc = Configure(opt, cfg)) return rc;
  engine::Log::SetVerbose(opt.verbose);
  std::unique_ptr<engine::Engine> eng = OpenEngine(std::move(cfg));
  if (!eng) return 1;
  // Only the instance that holds the store's lock writes the log; the loop's
  // end closes it, or the early returns below.
  LogCloser closeLogOnReturn;
  engine::Log::Open(opt.dataDir / "yatai.log", opt.verbose);

  RegisterScenes(*eng);
  const std::string start = opt.scene.empty() ? StartScene(opt) : opt.scene;
  if (!eng->HasScene(start)) {
    std::cerr << "yatai: there is no scene named \"" << start << "\"\n";
    return 2;
  }
  auto run = std::make_shared<Running>(std::move(eng));
  if (const int rc = OpenOutputs(opt, *run)) return rc;
  WirePlatform(*run);
  if (const int rc = LoadStartScene(*run, start)) return rc;
  const int frames = opt.frames < 0 && opt.offscreen ? 1 : opt.frames;
#ifdef __EMSCRIPTEN__
  StartWebSession(*run->eng, run->services, OpenAudioLater(run));
#endif
  closeLogOnReturn.release();
  return platform::RunMainLoop(45, FrameStep(run, frames, opt.screenshot.has_value()),
                               FinishStep(run, opt.screenshot));
}

}  // namespace app
