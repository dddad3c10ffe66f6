#pragma once
// Previous/next arrows and tappable page dots for the ScrollRectSnap on the
// same object, the page-turn sound, and optionally the destruction of an
// object once the last page is reached (30 ms later, again each frame spent
// there).

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine::ui {
class Toggle;
}
class ScrollRectSnap;

class HorizontalDottedArrow : public engine::Component {
 public:
  engine::Object* previousButton = nullptr;
  engine::Object* nextButton = nullptr;
  engine::Object* indicatorContainer = nullptr;  // optional: no dots without it
  engine::Template indicatorTemplate;            // one dot, carrying a Toggle
  bool isLastPageDestroy = false;
  engine::Ref<engine::Object> destroyTargetObj;

  void ScrollToNextPage();
  void ScrollToPreviousPage();
  void SwitchToPage(int page);
  void InitializeIndicator(int number);
  void ShowOrHideArrows();
  void ToggleDotsIndicator();
  const std::vector<engine::ui::Toggle*>& indicators() const { return _indicatorToggles; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine SetUp();

  ScrollRectSnap* _snap = nullptr;
  std::vector<engine::ui::Toggle*> _indicatorToggles;
  int _currentIndex = 0;
};
