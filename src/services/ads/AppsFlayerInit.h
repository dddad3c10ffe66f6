#pragma once
// Install attribution: the desktop has none; before its first frame this
// logs that attribution is off, with the app id it would have used.

#include "engine/Component.h"

class AppsFlayerInit : public engine::Component {
 protected:
  void Start() override;
};
