#pragma once
// A way back to the title, shown in debug builds only.

#include "engine/Component.h"

namespace Vesk::Scene::Setting {

class DebugTitleBackButton : public engine::Component {
 public:
  void OnClick();
  static bool IsDebugBuild();

 protected:
  void Awake() override;
};

}  // namespace Vesk::Scene::Setting
