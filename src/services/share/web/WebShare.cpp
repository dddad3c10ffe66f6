/*
 * Saves and shares pictures in the browser, both through one JavaScript function that either opens
 * the share dialog or downloads the PNG. The C++ side reads the whole picture into memory and
 * passes pointers to it and to the text. Nothing comes back from the script, so C++ cannot tell
 * whether a share or a clipboard write succeeded.
 */
#include "services/share/web/WebShare.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/plugin/PluginNames.h"
#include "services/share/PersistentPicture.h"

namespace Vesk::SnsModal::Web {
namespace {

namespace N = Plugin::Names;
using Plugin::PluginArgs;
using Plugin::PluginInstance;
using Plugin::PluginType;

// Shares the PNG with the text where navigator.canShare takes files; else
// downloads it and copies the text. Asynchronous: the page reports the end.
// (JavaScript: not formatted as C++)
// clang-format off
EM_JS(void, yatai_share_png,
      (const unsigned char* bytes, int size, const char* name, const char* text, int share), {
        const file = new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), {
          type:
            "image/png"
        });
        const message = UTF8ToString(text);
        const download = () => {
          const a = document.createElement("a");
          a.href = URL.createObjectURL(file);
          a.download = file.name;
          document.body.appendChild(a);
          a.click();
          a.remove();
          setTimeout(() => URL.revokeObjectURL(a.href), 10000);
        };
        if (share && navigator.canShare && navigator.canShare({files : [file]})) {
          // The promise is also rejected when the user cancels the dialog; the empty catch keeps
          // that from showing up as an unhandled rejection.
          navigator.share({files : [file], text : message}).catch(() => {});
          // Returning here means that a cancelled share does not turn into a download.
          return;
        }
        download();
        if (share && message && navigator.clipboard)
          navigator.clipboard.writeText(message).catch(() => {});
      });

std::vector<unsigned char> ReadPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Plugin::PluginError("cannot read the picture " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Hand(const std::string& path, const std::string& text, bool share) {
  const auto bytes = ReadPicture(path);
  // The script copies the bytes with slice and the text with UTF8ToString before it returns, so
  // both buffers need to live only as long as this call, even though sharing finishes later.
  yatai_share_png(bytes.data(), static_cast<int>(bytes.size()), "yatai.png", text.c_str(),
                  share ? 1 : 0);
}

}  // namespace

Plugin::PluginClass PersistentPictureClass(std::function<void(const std::string&)> report) {
  return SnsModal::PersistentPictureClass([report](const std::string& source) {
    // With share off the script goes straight to the download and leaves the clipboard alone.
    Hand(source, "", false);
    if (report) report("Picture downloaded");
  });
}

Plugin::PluginClass AbstractSenderClass(std::function<void(const std::string&)> report) {
  Plugin::PluginClass cls;
  cls.name = N::kAbstractSender;
  cls.methods.push_back({N::kExecShareWithImage,
                         {PluginType::kString, PluginType::kString, PluginType::kString},
                         [report](PluginInstance&, const PluginArgs& a) {
                           // The plug-in's arguments are message, link and picture path, while
                           // Hand takes the path first; message and link are joined by a line
                           // break.
                           Hand(Plugin::StringArg(a, 2),
                                Plugin::StringArg(a, 0) + "\n" + Plugin::StringArg(a, 1), true);
                           (void)report;
                         }});
  return cls;
}

}  // namespace Vesk::SnsModal::Web
