#pragma once
// The guest catalogue screen: the grid, the detail view and the grumble
// view. The back key closes the innermost view that is open, then the
// screen, by the common sequence ending with an interstitial request.

#include "screens/navigation/TabScreen.h"

namespace Vesk::Scene::Guest {

class UIController : public TabScreen {
 public:
  engine::Object* background = nullptr;  // hidden when the screen closes
  engine::Object* _detailView = nullptr;
  engine::Object* _guchiView = nullptr;

  void onClickBackBtn();
  ScreenClose Close() override;

 protected:
  void Update() override;
};

}  // namespace Vesk::Scene::Guest
