#pragma once
// The help pages as laid out: five pages of advice and an empty last page.

#include "engine/Scene.h"

namespace Vesk::Scene::Help {

engine::Template MakeHelpTemplate();

}  // namespace Vesk::Scene::Help
