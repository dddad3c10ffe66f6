#pragma once
// On a tab button: opens its screen over the counter, inside the tab canvas
// layer, with the layer's "BackgroundCanvas" shown behind it until the
// screen fades out. A second open while one is shown opens a second screen.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Scene.h"

class TabCanvasSwitter : public engine::Component {
 public:
  engine::Object* _tabCanvasObj = nullptr;
  engine::Template _canvasTemplate;

  // The button's click. Returns the screen created (null without a layer or template).
  engine::Object* OnLoadTemplate();

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Object> _backgroundCanvas;
};
