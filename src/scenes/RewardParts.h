#pragma once
// The counter's reward button, its dialog and the two incentive popups, and
// the in-house ad scene: laid out as a designer would in the editor.

#include "engine/Scene.h"

namespace engine {
class Object;
class Engine;
}  // namespace engine
class RewardButton;

namespace app {

// The button under parent; its dialog opens in popupLayer.
RewardButton* BuildRewardButton(engine::Object* parent, engine::Object* popupLayer);

// Registers "HouseAd": the dialog with its medium rectangle and local picture.
void RegisterHouseAdScene(engine::Engine& engine, engine::Template systemObject);

}  // namespace app
