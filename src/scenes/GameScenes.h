#pragma once
// Assembly of the game's scenes and object templates: what a designer would
// lay out in the editor, written as code.

#include "engine/Scene.h"

namespace engine {
class Engine;
}

namespace app {

// The persistent system object: master data, save state, sound, the guest
// model, the intent mailbox, then the ad network, the remote configuration
// and the ad controller, in the order they must load.
engine::Template SystemObjectTemplate();

// The yes/no dialog of the back key (the counter's and the title's).
engine::Template BackKeyMenuTemplate();

// Registers "Main", "HouseAd", "Ending", "Splash" and "Title".
void RegisterGameScenes(engine::Engine& engine);

// The main scene's builder.
void BuildMainScene(engine::Scene& scene);

}  // namespace app
