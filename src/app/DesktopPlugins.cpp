#include "app/DesktopPlugins.h"

#include <SDL.h>

#include "platform/AndroidUtilsClass.h"
#include "platform/notification/DesktopLocalNotification.h"
#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginRegistry.h"
#include "services/share/ShareToast.h"
#include "services/share/desktop/DesktopShare.h"

namespace app {

void RegisterDesktopPlugins(const std::filesystem::path& dataDir,
                            const std::filesystem::path& assetRoot) {
  auto& registry = Vesk::Plugin::PluginRegistry::Instance();
  Vesk::Notification::DesktopNotificationConfig n;
  n.dataDir = std::filesystem::absolute(dataDir);
  std::error_code ec;
  n.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A build tree has the icon beside the assets; installed, the theme has it by name.
  const auto icon = assetRoot.parent_path() / "dist" / "icons" / "128" / "yatai.png";
  n.icon = std::filesystem::exists(icon, ec) ? std::filesystem::absolute(icon).string() : "yatai";
  registry.Register(Vesk::Notification::DesktopLocalNotificationClass(n));

  Vesk::SnsModal::Desktop::DesktopShareConfig share;
  share.setClipboard = [](const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
  };
  share.report = &ShareToast::Show;
  registry.Register(Vesk::SnsModal::Desktop::PersistentPictureClass(share));
  registry.Register(Vesk::SnsModal::Desktop::AbstractSenderClass(share));

  // The desktop's background: the window is minimised, and the game pauses.
  registry.Register(platform::AndroidUtilsClass());
}

}  // namespace app
