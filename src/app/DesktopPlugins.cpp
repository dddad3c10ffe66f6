#include "app/DesktopPlugins.h"

#include "services/notification/DesktopLocalNotification.h"
#include "services/plugin/PluginRegistry.h"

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
}

}  // namespace app
