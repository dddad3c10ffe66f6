#pragma once
// The pages of the food catalogue: one released food a page, in the order
// of release, with previous/next arrows and the page-turn sound.

#include "engine/Component.h"
#include "engine/Scene.h"

class ScrollRectSnap;

namespace Vesk::Scene::Food {

class FoodContainerController : public engine::Component {
 public:
  engine::Template odenFrameTemplate;
  engine::Object* previousButton = nullptr;
  engine::Object* nextButton = nullptr;

  void ScrollToNextPage();
  void ScrollToPreviousPage();
  void ShowOrHideArrows();
  ScrollRectSnap* snap() const { return _snap; }

 protected:
  void Start() override;
  void Update() override { ShowOrHideArrows(); }

 private:
  ScrollRectSnap* _snap = nullptr;
  int _currentIndex = 0;
};

}  // namespace Vesk::Scene::Food
