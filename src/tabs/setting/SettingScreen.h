#pragma once
// The settings screen as laid out for the tab bar; help is the template of
// the help pages it opens.

#include "engine/Scene.h"

namespace Vesk::Scene::Setting {

engine::Template MakeScreenTemplate(engine::Template help);

}  // namespace Vesk::Scene::Setting
