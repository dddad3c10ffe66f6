#pragma once
// "utility.PersistentPicture", the same on every platform but for its save
// step: SetSource names the picture, CopyFileIntoPictureDirectory saves it.

#include <functional>
#include <string>

#include "platform/plugin/PluginClass.h"

namespace Vesk::SnsModal {

// save: keeps the picture at source (never empty: no source is a PluginError)
// and tells the player; it may throw a PluginError.
Plugin::PluginClass PersistentPictureClass(std::function<void(const std::string& source)> save);

}  // namespace Vesk::SnsModal
