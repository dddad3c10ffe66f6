#pragma once
// The simulator's gallery and share sheet: stand in for the platform's
// "utility.PersistentPicture" and "postsns.AbstractSender" while they live,
// and count what the game asked of them.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vesk::Plugin {
class ScopedPluginClass;
}

namespace sim {

class SimSharing {
 public:
  SimSharing();
  ~SimSharing();

  std::vector<std::string> saved;   // the pictures copied into the gallery
  std::vector<std::string> shared;  // "message|url|picture" of each share

  void Clear() {
    saved.clear();
    shared.clear();
  }

 private:
  std::unique_ptr<Vesk::Plugin::ScopedPluginClass> picture_, sender_;
};

}  // namespace sim
