#pragma once
// What the Simulator's source files share (Simulator.cpp for the process and
// the scene, SimulatorOps.cpp, SimulatorTouch.cpp, SimulatorDump.cpp): how a
// screen is named and whether the ending is on screen. Not for other users.

#include <string>

namespace engine {
class Engine;
class Object;
}  // namespace engine
namespace Vesk::Scene::Ending {
class UIController;
}

namespace sim {

// The ending scene once it has taken its request: what the player sees; null otherwise.
Vesk::Scene::Ending::UIController* EndingOnScreen(engine::Engine* e);

// A screen over the counter as ops and dumps name it: its scene's name, "Help", or its object's.
std::string ScreenName(const engine::Object& o);

}  // namespace sim
