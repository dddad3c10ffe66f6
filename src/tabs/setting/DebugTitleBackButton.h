#pragma once
// A way back to the title, shown only with the debug tools.

#include "engine/Component.h"

namespace Vesk::Scene::Setting {

class DebugTitleBackButton : public engine::Component {
 public:
  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace Vesk::Scene::Setting
