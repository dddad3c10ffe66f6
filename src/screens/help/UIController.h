#pragma once
// The help pages: a swipeable set, one child of the pager's content a page.
// The last page is empty; reaching it destroys the pages (HelpManager). The
// back key jumps there.

#include "engine/Component.h"

class ScrollRectSnap;

namespace Vesk::Scene::Help {

class UIController : public engine::Component {
 public:
  // The page the back key and the close button go to: the last one.
  static constexpr int LAST_PAGE = 5;
  void OnClickClose();

 protected:
  void Awake() override;
  void Update() override;

 private:
  ScrollRectSnap* _snap = nullptr;
};

}  // namespace Vesk::Scene::Help
