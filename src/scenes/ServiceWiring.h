#pragma once
// The services a scene cannot run without, checked once as the scene wakes:
// after its bootstrap has made the system object and before any other root
// of the scene wakes. Code in the scene then uses them unchecked.
//
// A missing service is named in the log and the scene is not built: its other
// roots stay inactive, so nothing in it runs half-wired. Services that may be
// absent (the ads and the remote configuration) are not listed here; their
// users keep checking. The splash, the title and the main scene check.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

struct RequiredService {
  const char* what;  // "sound"
  const char* type;  // "SoundManager"
  bool (*wired)(const engine::Engine&);
};

// What the splash, the title and the main scene use unchecked: the master
// data, the save state and the sound.
const std::vector<RequiredService>& GameSceneServices();

// "the <what> service (<type>)" of each service in list that is not wired, in list order.
std::vector<std::string> MissingServices(const engine::Engine& eng,
                                         const std::vector<RequiredService>& list);

class ServiceWiring : public engine::Component {
 public:
  const std::vector<RequiredService>* services = nullptr;

 protected:
  void Awake() override;
};

// Adds the check as the scene's next root: right after its bootstrap root.
void AddServiceWiring(engine::Scene& scene, const std::vector<RequiredService>& services);

}  // namespace app
