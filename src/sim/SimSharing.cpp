/*
 * Registers two plugin classes that record what they are asked to do instead of doing it. Saving a
 * picture takes two calls on the same plugin instance: the first stores the path in it, the second
 * appends that path to saved. Sharing is one call, appended to shared as a joined text. Both
 * recording callbacks write through this object.
 */
#include "sim/SimSharing.h"

#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginRegistry.h"

namespace sim {
namespace {

namespace N = Vesk::Plugin::Names;
using Vesk::Plugin::PluginArgs;
using Vesk::Plugin::PluginInstance;
using Vesk::Plugin::PluginType;

struct Source : PluginInstance {
  std::string path;
};

}  // namespace

SimSharing::SimSharing() {
  Vesk::Plugin::PluginClass picture;
  picture.name = N::kPersistentPicture;
  // The casts in the methods below rely on each instance being a Source.
  picture.create = [] { return std::make_unique<Source>(); };
  picture.methods.push_back(
      {N::kSetSource, {PluginType::kString}, [](PluginInstance& self, const PluginArgs& a) {
         static_cast<Source&>(self).path = Vesk::Plugin::StringArg(a, 0);
       }});
  picture.methods.push_back(
      {N::kCopyFileIntoPictureDirectory, {}, [this](PluginInstance& self, const PluginArgs&) {
         // With no source set before, this records an empty path.
         saved.push_back(static_cast<Source&>(self).path);
       }});
  picture_ = std::make_unique<Vesk::Plugin::ScopedPluginClass>(std::move(picture));

  Vesk::Plugin::PluginClass sender;
  sender.name = N::kAbstractSender;
  sender.methods.push_back({N::kExecShareWithImage,
                            {PluginType::kString, PluginType::kString, PluginType::kString},
                            [this](PluginInstance&, const PluginArgs& a) {
                              shared.push_back(Vesk::Plugin::StringArg(a, 0) + "|" +
                                               Vesk::Plugin::StringArg(a, 1) + "|" +
                                               Vesk::Plugin::StringArg(a, 2));
                            }});
  sender_ = std::make_unique<Vesk::Plugin::ScopedPluginClass>(std::move(sender));
}

// Defined here because the header only forward-declares ScopedPluginClass, which unique_ptr needs
// complete to delete.
SimSharing::~SimSharing() = default;

}  // namespace sim
