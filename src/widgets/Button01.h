#pragma once
// Makes its button swell while pressed: 1.1 on press or finger enter, back
// to 1.0 on click or exit, over 0.1 s.

#include "engine/Component.h"

class Button01 : public engine::Component {
 public:
  void onPushDown();
  void onClick();

 protected:
  void Start() override;
  void OnDisable() override;
};
