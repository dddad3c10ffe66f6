#pragma once
// The food catalogue screen: opens with its title bar and closes by the
// common sequence, ending with an interstitial request.

#include "screens/navigation/TabScreen.h"

namespace Vesk::Scene::Food {

class UIController : public TabScreen {
 public:
  engine::Object* layer1 = nullptr;

  void onClickBackBtn();
  ScreenClose Close() override;

 protected:
  void Update() override;
};

}  // namespace Vesk::Scene::Food
