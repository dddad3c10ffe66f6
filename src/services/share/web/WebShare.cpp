#include "services/share/web/WebShare.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/plugin/PluginNames.h"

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
          navigator.share({files : [file], text : message}).catch(() => {});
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
  yatai_share_png(bytes.data(), static_cast<int>(bytes.size()), "yatai.png", text.c_str(),
                  share ? 1 : 0);
}

struct Picture : PluginInstance {
  std::string source;
};

}  // namespace

Plugin::PluginClass PersistentPictureClass(std::function<void(const std::string&)> report) {
  Plugin::PluginClass cls;
  cls.name = N::kPersistentPicture;
  cls.create = [] { return std::make_unique<Picture>(); };
  cls.methods.push_back(
      {N::kSetSource, {PluginType::kString}, [](PluginInstance& self, const PluginArgs& a) {
         static_cast<Picture&>(self).source = Plugin::StringArg(a, 0);
       }});
  cls.methods.push_back(
      {N::kCopyFileIntoPictureDirectory, {}, [report](PluginInstance& self, const PluginArgs&) {
         const auto& source = static_cast<Picture&>(self).source;
         if (source.empty()) throw Plugin::PluginError("no picture was given");
         Hand(source, "", false);
         if (report) report("Picture downloaded");
       }});
  return cls;
}

Plugin::PluginClass AbstractSenderClass(std::function<void(const std::string&)> report) {
  Plugin::PluginClass cls;
  cls.name = N::kAbstractSender;
  cls.methods.push_back({N::kExecShareWithImage,
                         {PluginType::kString, PluginType::kString, PluginType::kString},
                         [report](PluginInstance&, const PluginArgs& a) {
                           Hand(Plugin::StringArg(a, 2),
                                Plugin::StringArg(a, 0) + "\n" + Plugin::StringArg(a, 1), true);
                           (void)report;
                         }});
  return cls;
}

}  // namespace Vesk::SnsModal::Web
