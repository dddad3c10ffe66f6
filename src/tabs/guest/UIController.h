#pragma once
// The guest catalogue screen: the grid, the detail view and the grumble
// view. The back key closes the innermost view that is open, then the
// screen, by the common sequence ending with an interstitial request.

#include "engine/Component.h"
#include "screens/navigation/ScreenClose.h"

class TabCanvasChild;
namespace Vesk {
class TitlebarSlider;
}

namespace Vesk::Scene::Guest {

class UIController : public engine::Component {
 public:
  engine::Object* background = nullptr;  // hidden when the screen closes
  TitlebarSlider* titleSlider = nullptr;
  engine::Object* _detailView = nullptr;
  engine::Object* _guchiView = nullptr;
  TabCanvasChild* tabCanvasChild = nullptr;

  void onClickBackBtn();
  void OnCompleteHandler();
  // This screen's steps of the common close.
  ScreenClose Close();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Vesk::Scene::Guest
