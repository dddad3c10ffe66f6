#pragma once
// The popup's title banner and its entrance.

#include "engine/Component.h"

class Popup : public engine::Component {
 public:
  void StartAnim();
};
