/*
 * Builds the desktop's two plug-in classes for saving and sharing pictures. Both first copy the
 * picture into the pictures folder and report only after that, so a failed copy throws out of the
 * handler and nothing is announced. Sharing then tries the clipboard and the file manager, and a
 * failure of either leaves the saved picture in place.
 */
#include "services/share/desktop/DesktopShare.h"

#include <cctype>

#include "data/master/InterfaceText.h"
#include "engine/Log.h"
#include "platform/PlatformServices.h"
#include "platform/plugin/PluginNames.h"
#include "platform/plugin/desktop/SessionBus.h"
#include "services/share/PersistentPicture.h"
#include "services/share/desktop/PictureFolder.h"

namespace Vesk::SnsModal::Desktop {
namespace {

namespace N = Plugin::Names;
using Plugin::PluginArgs;
using Plugin::PluginInstance;
using Plugin::PluginType;

// The toast says it in the player's language; the log keeps the English.
void Report(const DesktopShareConfig& c, std::string_view key, std::string_view english,
            const std::filesystem::path& file) {
  engine::Log::Debug("share: {}{}", english, file.string());
  if (c.report) c.report(InterfaceText(key, english) + file.string());
}

}  // namespace

std::string FileUri(const std::filesystem::path& file) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file://";
  // Bytes are read as unsigned: a negative char is not valid for isalnum and would make ch >> 4
  // index before the table.
  for (unsigned char ch : std::filesystem::absolute(file).string()) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      uri += static_cast<char>(ch);
    } else {
      // A space, 0x20, becomes %20: the high four bits pick the first digit, the low four the
      // second.
      uri += '%';
      uri += hex[ch >> 4];
      uri += hex[ch & 0xf];
    }
  }
  return uri;
}

void ShowInFileManager(const std::filesystem::path& file) {
  try {
    Plugin::Desktop::ShowItems(FileUri(file));
  } catch (const Plugin::PluginError& e) {
    // Only a PluginError leads to this fallback; other exceptions pass to the caller.
    engine::Log::Debug("share: {}; opening the folder instead", e.what());
    platform::PlatformServices::SpawnDetached({"xdg-open", file.parent_path().string()});
  }
}

Plugin::PluginClass PersistentPictureClass(DesktopShareConfig config) {
  return SnsModal::PersistentPictureClass([config](const std::string& source) {
    const auto saved = CopyAsNewPicture(source, PictureFolder());
    Report(config, "SHARE_SAVED_TO", "Saved to ", saved);
  });
}

Plugin::PluginClass AbstractSenderClass(DesktopShareConfig config) {
  Plugin::PluginClass cls;
  cls.name = N::kAbstractSender;
  cls.methods.push_back(
      {N::kExecShareWithImage,
       {PluginType::kString, PluginType::kString, PluginType::kString},
       [config](PluginInstance&, const PluginArgs& a) {
         const std::string text = Plugin::StringArg(a, 0) + "\n" + Plugin::StringArg(a, 1);
         const auto saved = CopyAsNewPicture(Plugin::StringArg(a, 2), PictureFolder());
         // An unset setClipboard counts as not copied, which selects the report that mentions only
         // the picture.
         const bool copied = config.setClipboard && config.setClipboard(text);
         // Said first: showing the file may fail or take a while, the save did not.
         if (copied)
           Report(config, "SHARE_COPIED_SAVED_TO", "Message copied; picture saved to ", saved);
         else
           Report(config, "SHARE_PICTURE_SAVED_TO", "Picture saved to ", saved);
         // The picture is already saved, so a failure to show it is logged and does not make the
         // share call fail.
         try {
           if (config.showFile)
             config.showFile(saved);
           else
             ShowInFileManager(saved);
         } catch (const std::exception& e) {
           engine::Log::Error("share: cannot show {}: {}", saved.string(), e.what());
         }
       }});
  return cls;
}

}  // namespace Vesk::SnsModal::Desktop
