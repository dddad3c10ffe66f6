/*
 * Fills the plug-in registry with the classes that stand behind the bridge in a page. The
 * notification class is built here from methods that only log, while the picture, sender and
 * Android utility classes come from their own modules; the first two are handed ShareToast::Show.
 */
#include "app/WebPlugins.h"

#include "engine/Log.h"
#include "platform/AndroidUtilsClass.h"
#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginRegistry.h"
#include "services/share/ShareToast.h"
#include "services/share/web/WebShare.h"

namespace app {

namespace {

// "localnotification.LocalNotification" in a page: nothing is scheduled (a
// page cannot be woken once closed) and the settings have no switch for it.
Vesk::Plugin::PluginClass PageNotificationClass() {
  namespace N = Vesk::Plugin::Names;
  using Vesk::Plugin::PluginType;
  Vesk::Plugin::PluginClass cls;
  cls.name = N::kLocalNotification;
  auto none = [](Vesk::Plugin::PluginInstance&, const Vesk::Plugin::PluginArgs&) {
    engine::Log::Debug("notifications: a page cannot schedule one for when it is closed");
  };
  // Both methods share the one logging handler but declare their own parameter types: two strings
  // and two ints to add, one int to cancel.
  cls.methods.push_back(
      {N::kAddLocalNotification,
       {PluginType::kString, PluginType::kString, PluginType::kInt, PluginType::kInt},
       none});
  cls.methods.push_back({N::kCancelLocalNotification, {PluginType::kInt}, none});
  return cls;
}

}  // namespace

void RegisterWebPlugins() {
  auto& registry = Vesk::Plugin::PluginRegistry::Instance();
  registry.Register(PageNotificationClass());
  registry.Register(Vesk::SnsModal::Web::PersistentPictureClass(&ShareToast::Show));
  registry.Register(Vesk::SnsModal::Web::AbstractSenderClass(&ShareToast::Show));
  registry.Register(platform::AndroidUtilsClass());
}

}  // namespace app
