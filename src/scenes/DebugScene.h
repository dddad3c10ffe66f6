#pragma once
// The scene "Debug": the debug screen over its own system object.

#include "engine/Scene.h"

namespace app {

void BuildDebugScene(engine::Scene& scene);

// The time-scale button, in the top left corner of parent; inactive outside
// a debug build.
void AddDebugButton(engine::Object* parent);

}  // namespace app
