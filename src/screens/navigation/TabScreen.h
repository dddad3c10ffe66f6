#pragma once
// A tab screen that slides its title bar in when it starts and closes by the
// common sequence (ScreenClose) with its own steps.

#include "engine/Component.h"
#include "screens/navigation/ScreenClose.h"

class TabCanvasChild;
namespace Vesk {
class TitlebarSlider;
}

class TabScreen : public engine::Component {
 public:
  Vesk::TitlebarSlider* titleSlider = nullptr;
  TabCanvasChild* tabCanvasChild = nullptr;  // found on the screen's object at Start

  // The close's last steps, once the title bar has slid out.
  void OnCompleteHandler() { Close().Complete(*this); }
  // This screen's steps of the common close.
  virtual ScreenClose Close() = 0;

 protected:
  void Start() override;
  // Begins the close; OnCompleteHandler follows.
  void BeginClose() { Close().BeginFor(*this); }
};
