#pragma once
// Page dots and the two arrows of the PageScrollRect on the same object.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Image;
}
class PageScrollRect;

class PageUIController : public engine::Component {
 public:
  std::vector<engine::ui::Image*> indicators;  // one dot per page, in page order
  std::array<engine::Object*, 2> arrows = {};  // [0] previous page, [1] next page
  std::array<engine::Sprite, 2> sprites;       // [0] a page not shown, [1] the page shown
  std::int32_t _pageCount = 1;
  // Copied from the controller whose first frame ran last; the pager reads it.
  static inline std::int32_t PageCount = 1;

  void OnClickLeft();
  void OnClickMiddle();
  void OnClickThird();
  void OnClickRight();
  void OnClickLeftArrow();
  void OnClickRightArrow();
  void changeToLeftPageUI();
  void changeToMiddlePageUI();
  void changeToThirdPageUI();
  void changeToRightPageUI();

 protected:
  void Start() override;

 private:
  void JumpTo(std::int32_t index, void (PageUIController::*look)());
  void Look(bool left, bool right, size_t dot);

  PageScrollRect* _pageScrollRect = nullptr;
};
