#pragma once
// The share button on the counter and the share dialog it opens.

#include "engine/Object.h"
#include "engine/Scene.h"

namespace app {

// The dialog: the captured picture, its label, save, share and close.
engine::Template SnsCanvasTemplate();

// The share button, in the top left corner of parent.
void AddShareButton(engine::Object* parent);

}  // namespace app
