/*
 * Creates a new plug-in object for each post and passes it the three stored strings, ignoring the
 * call's result.
 */
#include "services/share/SnsSenderImpl/Android.h"

#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginObject.h"

namespace Vesk::SnsModal::SnsSenderImpl {

void Android::PostSNS() {
  Plugin::PluginObject sender(Plugin::Names::kAbstractSender);
  (void)sender.Call(Plugin::Names::kExecShareWithImage, {message_, url_, imagePath_});
}

}  // namespace Vesk::SnsModal::SnsSenderImpl
