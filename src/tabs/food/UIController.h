#pragma once
// The food catalogue screen: opens with its title bar and closes by the
// common sequence, ending with an interstitial request.

#include "engine/Component.h"
#include "screens/navigation/ScreenClose.h"

class TabCanvasChild;
namespace Vesk {
class TitlebarSlider;
}

namespace Vesk::Scene::Food {

class UIController : public engine::Component {
 public:
  engine::Object* layer1 = nullptr;
  TitlebarSlider* titleSlider = nullptr;
  TabCanvasChild* tabCanvasChild = nullptr;

  void onClickBackBtn();
  void OnCompleteHandler();
  // This screen's steps of the common close.
  ScreenClose Close();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Vesk::Scene::Food
