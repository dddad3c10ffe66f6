#pragma once
// The desktop's "utility.PersistentPicture" and "postsns.AbstractSender":
// pictures go into the user's pictures folder (PictureFolder) under a new
// name; sharing also puts the message and link on the clipboard and shows
// the picture in the file manager. Each tells the player what happened.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/plugin/PluginClass.h"

namespace Vesk::SnsModal::Desktop {

struct DesktopShareConfig {
  // True when the text is on the clipboard.
  std::function<bool(const std::string& text)> setClipboard;
  // Shows the file where it lies; the default asks the file manager on the
  // session bus, else opens its folder with xdg-open.
  std::function<void(const std::filesystem::path& file)> showFile;
  // A short line for the player.
  std::function<void(const std::string& text)> report;
};

Plugin::PluginClass PersistentPictureClass(DesktopShareConfig config);
Plugin::PluginClass AbstractSenderClass(DesktopShareConfig config);

// The file manager's ShowItems, else xdg-open on the file's folder.
void ShowInFileManager(const std::filesystem::path& file);

// A file: URI of an absolute path, its bytes percent-encoded where needed.
std::string FileUri(const std::filesystem::path& file);

}  // namespace Vesk::SnsModal::Desktop
