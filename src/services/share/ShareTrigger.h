#pragma once
// The share button: opens the share dialog at the root of the scene.

#include "engine/Component.h"
#include "engine/Scene.h"

class ShareTrigger : public engine::Component {
 public:
  engine::Template _snsCanvasTemplate;

  void OnClickShare();
};
