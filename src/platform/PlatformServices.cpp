/*
 * Connects the game to the system around it. Window events are reduced to one pause flag that is
 * passed to the engine and then to onPauseChanged, while links are checked before the spawner
 * starts a program for them. Reachability, the cache folder and screen capture are static and need
 * no instance. The latest instance constructed is the one CurrentOrNull returns.
 */
#include "platform/PlatformServices.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "platform/BuildInfo.h"
#include "platform/XdgDirs.h"

extern char** environ;

namespace platform {

namespace {
PlatformServices* gCurrent = nullptr;

// A file that cannot be opened gives an empty string, which the route parser reads as no routes.
std::string ReadAll(const char* file) {
  std::ifstream in(file);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IsCarrierInterface(std::string_view name) {
  // Matched as prefixes, so "wwan0" and "rmnet_data1" both count as carrier interfaces.
  for (std::string_view p : {"wwan", "ppp", "rmnet"})
    if (name.substr(0, p.size()) == p) return true;
  return false;
}
}  // namespace

PlatformServices::PlatformServices(engine::Engine& engine)
    : engine_(engine), spawner_(&PlatformServices::SpawnDetached) {
  gCurrent = this;
}

PlatformServices::~PlatformServices() {
  // Clears the pointer only if it is still this one; a newer instance stays current when an older
  // one goes.
  if (gCurrent == this) gCurrent = nullptr;
}

PlatformServices* PlatformServices::CurrentOrNull() {
  return gCurrent;
}

void PlatformServices::OnAppEvent(AppEvent e) {
  switch (e) {
    case AppEvent::kMinimized:
      minimized_ = true;
      break;
    case AppEvent::kRestored:
      minimized_ = false;
      break;
    case AppEvent::kFocusLost:
    case AppEvent::kFocusGained:
      // Another window took the keyboard: the game is still on screen, and
      // going away would save and schedule the notification on every Alt-Tab.
      return;
  }
  const bool paused = minimized_;
  // Repeated signals stop here, so the engine and the listener hear only of real changes.
  if (paused == paused_) return;
  paused_ = paused;
  engine_.SetPaused(paused);
  if (onPauseChanged) onPauseChanged(paused);
}

void PlatformServices::Quit() {
  engine_.Quit();
}

void PlatformServices::MoveTaskToBack() {
  // The window is asked first, then the pause is applied directly; if the window reports it too,
  // the second event changes nothing.
  if (minimizeWindow) minimizeWindow();
  // The window's own signal may come later or never (a headless run).
  OnAppEvent(AppEvent::kMinimized);
}

bool PlatformServices::OpenLink(const std::string& url) {
  // Without a colon the scheme stays empty and the link is refused.
  const auto colon = url.find(':');
  const std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
  std::string lower;
  // Schemes ignore case, so "HTTPS:" is accepted. The cast to unsigned char is needed because
  // tolower is undefined for negative values.
  for (char c : scheme) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool known = lower == "http" || lower == "https" || lower == "mailto";
  // Control characters, line breaks among them, refuse the whole link; bytes from 0x80 up pass, so
  // UTF-8 text is allowed.
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  if (!known || !clean) {
    engine::Log::Error("not opening \"{}\": only http, https and mailto links", url);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The page opens the link in a new tab (a checked link only, as above).
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
#else
  return spawner_({"xdg-open", url});
#endif
}

bool PlatformServices::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
  engine::Log::Error("cannot start {}: a page starts no programs", argv[0]);
  return false;
#endif
  std::vector<char*> args;
  // The pointers borrow from argv, which outlives the spawn call. The cast only fits the C
  // signature; the strings are not modified.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument list must end with a null pointer.
  args.push_back(nullptr);
  pid_t pid = 0;
  // The error comes back as the return value and not through errno, hence strerror(rc). Success
  // means the program started, not that it did its work.
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    engine::Log::Error("cannot start {}: {}", argv[0], std::strerror(rc));
    return false;
  }
  // An ended child stays a zombie until it is waited for, and waiting here would block the game.
  // The thread copies pid, since this function returns before it finishes.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

const char* PlatformServices::version() {
  return app::kVersion;
}
const char* PlatformServices::displayName() {
  return app::kDisplayName;
}
std::string PlatformServices::shownName() {
  return Vesk::InterfaceText("APP_NAME", app::kDisplayName);
}
bool PlatformServices::isDebugBuild() {
  return app::kDebugBuild;
}

// Takes the first default route found, IPv4 before IPv6, and judges the network by its interface
// name alone. IPv6 is read only when IPv4 gave none, and empty texts give kNotReachable.
NetworkReachability PlatformServices::ReachabilityFromRoutes(std::string_view ipv4,
                                                             std::string_view ipv6) {
  // A default route through an interface that is up.
  std::optional<std::string> via;
  std::istringstream v4{std::string(ipv4)};
  std::string line;
  std::getline(v4, line);  // the header
  while (!via && std::getline(v4, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway;
    unsigned flags = 0;
    // Flags are written in hexadecimal. A row too short to parse is skipped.
    if (!(f >> iface >> dest >> gateway >> std::hex >> flags)) continue;
    // A destination of all zeros is the default route and bit 0x1 means it is up: "eth0 00000000
    // 0102A8C0 0003" selects eth0.
    if (dest == "00000000" && (flags & 0x1u)) via = iface;
  }
  std::istringstream v6{std::string(ipv6)};
  while (!via && std::getline(v6, line)) {
    std::istringstream f(line);
    std::string dest, destLen, src, srcLen, next, metric, ref, use, flagsHex, iface;
    if (!(f >> dest >> destLen >> src >> srcLen >> next >> metric >> ref >> use >> flagsHex >>
          iface))
      continue;
    const unsigned flags = static_cast<unsigned>(std::stoul(flagsHex, nullptr, 16));
    // An IPv6 default route has 32 zero digits and prefix length 00. Loopback is left out because
    // a route through it leads nowhere outside.
    if (dest == std::string(32, '0') && destLen == "00" && (flags & 0x1u) && iface != "lo" &&
        (flags & 0x200u) == 0)  // not a reject route
      via = iface;
  }
  if (!via) return NetworkReachability::kNotReachable;
  return IsCarrierInterface(*via) ? NetworkReachability::kReachableViaCarrierDataNetwork
                                  : NetworkReachability::kReachableViaLocalAreaNetwork;
}

NetworkReachability PlatformServices::internetReachability() {
  return ReachabilityFromRoutes(ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
}

std::filesystem::path PlatformServices::temporaryCachePath() {
  const std::filesystem::path dir =
      XdgDir("XDG_CACHE_HOME", ".cache").value_or(std::filesystem::temp_directory_path()) / "yatai";
  // With an error code, a folder that cannot be made throws nothing here; the path is returned
  // either way and using it will fail.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::optional<engine::render::RgbImage> PlatformServices::CaptureScreen() {
  engine::render::Renderer* r = engine::render::Renderer::CurrentOrNull();
  if (!r) return std::nullopt;
  auto image = r->ReadPixels();
  // An empty picture is reported like a missing renderer, so callers have one case to test.
  if (image.empty()) return std::nullopt;
  return image;
}

bool PlatformServices::WritePng(const engine::render::RgbImage& image,
                                const std::filesystem::path& file) {
  return engine::render::SavePng(image, file);
}

}  // namespace platform
