#pragma once
// The help pages as laid out: five pages of advice and an empty last page.

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace Vesk::Scene::Help {

engine::Template MakeHelpTemplate();

// The pages' texts, in the language of the moment (English without an engine).
std::vector<std::string> HelpPageTexts();

}  // namespace Vesk::Scene::Help
