/*
 * Builds a plugin class that works in two calls: the first stores a source path in the instance,
 * the second hands that path to the platform's save function. The picture file itself is not
 * touched here.
 */
#include "services/share/PersistentPicture.h"

#include <memory>

#include "platform/plugin/PluginNames.h"

namespace Vesk::SnsModal {
namespace {

struct Picture : Plugin::PluginInstance {
  std::string source;
};

}  // namespace

Plugin::PluginClass PersistentPictureClass(std::function<void(const std::string& source)> save) {
  namespace N = Plugin::Names;
  using Plugin::PluginArgs;
  using Plugin::PluginInstance;
  Plugin::PluginClass cls;
  cls.name = N::kPersistentPicture;
  cls.create = [] { return std::make_unique<Picture>(); };
  cls.methods.push_back(
      {N::kSetSource, {Plugin::PluginType::kString}, [](PluginInstance& self, const PluginArgs& a) {
         // The cast holds because create makes every instance a Picture.
         static_cast<Picture&>(self).source = Plugin::StringArg(a, 0);
       }});
  cls.methods.push_back({N::kCopyFileIntoPictureDirectory,
                         {},
                         [save = std::move(save)](PluginInstance& self, const PluginArgs&) {
                           const auto& source = static_cast<Picture&>(self).source;
                           // Covers both a missing SetSource call and one that gave an empty
                           // string.
                           if (source.empty()) throw Plugin::PluginError("no picture was given");
                           save(source);
                         }});
  return cls;
}

}  // namespace Vesk::SnsModal
