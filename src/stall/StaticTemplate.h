#pragma once
// The bootstrap of every scene: the first one of the process creates the
// persistent system object; every one then removes itself.

#include "engine/Component.h"
#include "engine/Scene.h"

class StaticTemplate : public engine::Component {
 public:
  engine::Template _template;

 protected:
  void Awake() override;
};
