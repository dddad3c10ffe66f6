#pragma once
// The guest catalogue as laid out for the tab bar.

#include "engine/Scene.h"

namespace Vesk::Scene::Guest {

engine::Template MakeScreenTemplate();

}  // namespace Vesk::Scene::Guest
