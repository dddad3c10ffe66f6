#pragma once
// The diary as laid out for the tab bar.

#include "engine/Scene.h"

namespace Vesk::Scene::Diary {

engine::Template MakeScreenTemplate();

}  // namespace Vesk::Scene::Diary
