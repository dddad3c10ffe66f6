#pragma once
// The purchase screen as laid out for the tab bar.

#include "engine/Scene.h"

namespace Vesk::Scene::Purchase {

engine::Template MakeScreenTemplate();

}  // namespace Vesk::Scene::Purchase
