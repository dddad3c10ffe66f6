#pragma once
// The food catalogue as laid out for the tab bar.

#include "engine/Scene.h"

namespace Vesk::Scene::Food {

engine::Template MakeScreenTemplate();

}  // namespace Vesk::Scene::Food
