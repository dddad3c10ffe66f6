#pragma once
// The browser's "utility.PersistentPicture" and "postsns.AbstractSender":
// sharing hands the PNG and the message to the Web Share API where the
// browser has it (phones), else the PNG is downloaded and the message put on
// the clipboard; saving a picture downloads it.

#include <functional>
#include <string>

#include "platform/plugin/PluginClass.h"

namespace Vesk::SnsModal::Web {

// report: a short line for the player.
Plugin::PluginClass PersistentPictureClass(std::function<void(const std::string&)> report);
Plugin::PluginClass AbstractSenderClass(std::function<void(const std::string&)> report);

}  // namespace Vesk::SnsModal::Web
