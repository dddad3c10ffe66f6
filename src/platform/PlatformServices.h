#pragma once
// What the game asks of the platform: pause and resume as the window goes
// away and comes back, quit, opening a link in the browser, the build's
// version and name, network reachability, the cache directory and a capture
// of the screen.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ScreenCapture.h"

namespace engine {
class Engine;
}

namespace platform {

enum class NetworkReachability {
  kNotReachable,
  kReachableViaCarrierDataNetwork,
  kReachableViaLocalAreaNetwork,
};

enum class AppEvent { kMinimized, kRestored, kFocusLost, kFocusGained };

class PlatformServices {
 public:
  explicit PlatformServices(engine::Engine& engine);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;
  static PlatformServices* CurrentOrNull();

  // Minimised, hidden or sent to the background by the platform: the engine
  // is paused; shown again: resumed. Focus changes alone change nothing.
  void OnAppEvent(AppEvent e);
  bool paused() const { return paused_; }
  // Told of every change of the pause state (after the engine).
  std::function<void(bool paused)> onPauseChanged;
  // The window was closed: the quit callbacks run, the loop ends after the frame.
  void Quit();
  // The app goes to the background without quitting: the window is
  // minimised (through minimizeWindow, when set) and the engine pauses.
  void MoveTaskToBack();
  std::function<void()> minimizeWindow;

  // Starts the system's browser on an http, https or mailto link: xdg-open
  // with the link as its one argument, no shell. False when refused or not started.
  bool OpenLink(const std::string& url);
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
  // How programs are started (tests replace it); the default is SpawnDetached.
  void SetSpawner(Spawner spawner) { spawner_ = std::move(spawner); }
  // posix_spawnp on argv[0] found on PATH; the child is reaped in the background.
  static bool SpawnDetached(const std::vector<std::string>& argv);

  // False where a notification cannot be scheduled for when the game is
  // closed (a page): the settings show no switch for it.
  static inline bool canScheduleNotifications = true;

  static const char* version();
  static const char* displayName();
  // The name a player reads (window title, notifications): the interface text
  // APP_NAME of the game's language (屋台 in Japanese), else displayName().
  static std::string shownName();
  static bool isDebugBuild();

  // From the routing table alone: nothing is sent.
  static NetworkReachability internetReachability();
  // The same from the text of /proc/net/route and /proc/net/ipv6_route.
  static NetworkReachability ReachabilityFromRoutes(std::string_view ipv4, std::string_view ipv6);

  // $XDG_CACHE_HOME/yatai (else ~/.cache/yatai, else the temporary folder's
  // yatai), created when missing.
  static std::filesystem::path temporaryCachePath();

  // The frame drawn last, as RGB; none when nothing draws (headless).
  static std::optional<engine::render::RgbImage> CaptureScreen();
  static bool WritePng(const engine::render::RgbImage& image, const std::filesystem::path& file);

 private:
  engine::Engine& engine_;
  Spawner spawner_;
  bool minimized_ = false;
  bool paused_ = false;
};

}  // namespace platform
