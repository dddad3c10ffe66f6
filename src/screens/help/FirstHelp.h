#pragma once
// The help page a new game opens with; closing it runs the first-launch
// set-up (the pot filled with foods 1, 2 and 3).

#include "engine/Component.h"
#include "engine/Scene.h"

namespace Vesk::Scene::Help {

class FirstHelp : public engine::Component {
 public:
  void Close();
  // The page as a template: a panel, the welcome text and an OK button.
  static engine::Template MakeTemplate();

 private:
  bool closed_ = false;
};

}  // namespace Vesk::Scene::Help
