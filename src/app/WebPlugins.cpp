#include "app/WebPlugins.h"

#include "platform/AndroidUtilsClass.h"
#include "platform/plugin/PluginRegistry.h"
#include "services/share/ShareToast.h"
#include "services/share/web/WebShare.h"

namespace app {

void RegisterWebPlugins() {
  auto& registry = Vesk::Plugin::PluginRegistry::Instance();
  registry.Register(Vesk::SnsModal::Web::PersistentPictureClass(&ShareToast::Show));
  registry.Register(Vesk::SnsModal::Web::AbstractSenderClass(&ShareToast::Show));
  registry.Register(platform::AndroidUtilsClass());
}

}  // namespace app
