/*
 * Builds screen layouts in code: the functions place objects under a parent with Child, hang
 * components on them and return the component a caller goes on to wire. ScreenRoot alone makes a
 * tree of its own, and the rest fill one. PictureButton serves the title bar's back button and the
 * arrows of lists and pagers. A list or pager comes first and its arrows second, because
 * VerticalListArrows and PagerArrows read the finished rectangle and add their own component to
 * the same object.
 */
#include "screens/navigation/ScreenLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/navigation/TabCanvasChild.h"
#include "widgets/Button01.h"
#include "widgets/DigitsContainerController.h"
#include "widgets/HorizontalDottedArrow.h"
#include "widgets/ScrollRectSnap.h"
#include "widgets/TitlebarSlider.h"
#include "widgets/VerticalScroll.h"

namespace layout {

using engine::Object;

// An empty onClick adds no listener, since calling an empty std::function throws. The arrows below
// are made that way and handed to the component that drives them.
engine::ui::Button* PictureButton(Object* parent, const std::string& name, engine::Vec3 pos,
                                  engine::Vec2 size, const std::string& picture,
                                  std::function<void()> onClick) {
  Object* o = Child(parent, name, pos, size);
  Picture(o, picture, true);
  auto* b = o->AddComponent<engine::ui::Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  o->AddComponent<Button01>();
  return b;
}

// The caller owns the root through the unique_ptr, while the raw pointers returned by the other
// builders belong to objects in the tree. TabCanvasSwitter looks for TabCanvasChild on this very
// object, so it has to sit on the root and not on a child.
std::unique_ptr<Object> ScreenRoot(const std::string& name, SceneHolder::GameScene scene) {
  auto root = Object::Create(name);
  root->transform().size = {640, 1136};
  root->AddComponent<engine::ui::CanvasGroup>();
  root->AddComponent<TabCanvasChild>();
  root->AddComponent<SceneHolder>()->scene = scene;
  return root;
}

Vesk::TitlebarSlider* TitleBar(Object* root, const std::string& title,
                               std::function<void()> onBack) {
  Object* bar = Child(root, "TitleBar", {0, 500, 0}, {560, 104});
  Picture(bar, "Textures/ui/titlebar");
  bar->AddComponent<engine::ui::CanvasGroup>();
  // The title is moved 40 to the right to clear the back button: its box starts at 40 - 190 =
  // -150, about where the button ends, at -200 + 56 = -144.
  Label(Child(bar, "Title", {40, 4, 0}, {380, 80}), title, 40, kCream);
  PictureButton(bar, "BackButton", {-200, 0, 0}, {112, 80}, "Textures/ui/btn_back",
                std::move(onBack));
  return bar->AddComponent<Vesk::TitlebarSlider>();
}

Vesk::DigitsContainerController* Digits(Object* parent, const std::string& name, engine::Vec3 pos,
                                        engine::Vec2 size) {
  Object* digits = Child(parent, name, pos, size);
  digits->AddComponent<engine::ui::HorizontalLayoutGroup>()->childAlignment =
      engine::ui::TextAnchor::kMiddleRight;
  auto* dc = digits->AddComponent<Vesk::DigitsContainerController>();
  // The index is the digit's value, so the ten pictures must be named digit_0 to digit_9.
  for (size_t d = 0; d < 10; ++d)
    dc->numberSprites[d] = engine::Sprite::Load("Textures/ui/digit_" + std::to_string(d));
  // A factory, not a shared object: each call gives a new digit owned by whoever asked. The digits
  // take no touches, so they don't block what lies under them.
  dc->digitTemplate = [] {
    auto o = Object::Create("Digit");
    o->transform().size = {40, 56};
    o->AddComponent<engine::ui::Image>()->raycastTarget = false;
    return o;
  };
  return dc;
}

ScrollRectSnap* Pager(Object* parent, const std::string& name, engine::Vec3 pos,
                      engine::Vec2 size) {
  Object* o = Child(parent, name, pos, size);
  o->AddComponent<engine::ui::RectMask>();
  // Drags start anywhere on the view, between the pages' buttons too.
  o->AddComponent<engine::ui::InvisibleTouchArea>()->raycastTarget = true;
  auto* snap = o->AddComponent<ScrollRectSnap>();
  snap->vertical = false;
  snap->inertia = false;
  // With the pivot on its left edge and placed half a width left of the middle, the content starts
  // flush with the view and grows to the right. In a view 600 wide it sits at -300.
  Object* content = Child(o, "Content", {-size.x / 2, 0, 0}, {size.x, size.y});
  content->transform().pivot = {0, 0.5f};
  auto* row = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
  // The content takes its width from the pages in the row, so adding a page lengthens the scroll
  // range.
  row->fitWidth = true;
  row->childControlHeight = true;
  snap->content = content;
  return snap;
}

engine::ui::ScrollRect* VerticalList(Object* parent, const std::string& name, engine::Vec3 pos,
                                     engine::Vec2 size, engine::Vec2 rowSize, float spacing) {
  Object* o = Child(parent, name, pos, size);
  o->AddComponent<engine::ui::RectMask>();
  o->AddComponent<engine::ui::InvisibleTouchArea>()->raycastTarget = true;
  auto* scroll = o->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  // The pivot is on the top edge, at half the view's height, so added rows extend the content
  // downwards and the first row stays at the top.
  Object* content = Child(o, "Content", {0, size.y / 2, 0}, {size.x, size.y});
  content->transform().pivot = {0.5f, 1};
  auto* rows = content->AddComponent<engine::ui::GridLayoutGroup>();
  rows->cellSize = rowSize;
  rows->spacing = {0, spacing};
  // One fixed column turns the grid into a list. With rows 100 high and a spacing of 10, three
  // rows take 320.
  rows->constraint = engine::ui::GridLayoutGroup::Constraint::kFixedColumnCount;
  rows->constraintCount = 1;
  rows->childAlignment = engine::ui::TextAnchor::kUpperCenter;
  rows->fitHeight = true;
  scroll->content = content;
  return scroll;
}

VerticalScroll* VerticalListArrows(engine::ui::ScrollRect* list) {
  Object* o = &list->object();
  const engine::Vec2 half = o->transform().size * 0.5f;
  // Children of the list beside its content: inside its mask, never scrolled,
  // and gone with the list when its tab is switched away.
  constexpr engine::Vec2 kArrow = {60, 40};
  // Half an arrow is taken off on both axes to keep the pictures inside the mask. A list of 600 by
  // 800 puts them at x = 300 - 30 = 270 and y = 380 and -380.
  const float x = half.x - kArrow.x / 2;
  auto* scroll = o->AddComponent<VerticalScroll>();
  scroll->upperArrow =
      &PictureButton(o, "UpperArrow", {x, half.y - kArrow.y / 2, 0}, kArrow, "Textures/ui/arrow_up")
           ->object();
  scroll->lowerArrow = &PictureButton(o, "LowerArrow", {x, -half.y + kArrow.y / 2, 0}, kArrow,
                                      "Textures/ui/arrow_down")
                            ->object();
  return scroll;
}

HorizontalDottedArrow* PagerArrows(ScrollRectSnap* pager, std::optional<float> dotsY) {
  Object* o = &pager->object();
  // The arrows and dots become siblings of the pager, as its RectMask would clip them if they were
  // children. The pager therefore needs a parent, and moving it later doesn't move them.
  Object* parent = o->parent();
  const engine::Vec3 at = o->transform().localPosition;
  const float half = o->transform().size.x / 2;
  auto* arrows = o->AddComponent<HorizontalDottedArrow>();
  // The offset is to the arrow's centre. For a pager 500 wide at x = 0 the arrows sit at -258 and
  // 258, partly over its edges.
  arrows->previousButton = &PictureButton(parent, "PreviousButton", {at.x - half - 8, at.y, 0},
                                          {64, 96}, "Textures/ui/arrow_left")
                                ->object();
  arrows->nextButton = &PictureButton(parent, "NextButton", {at.x + half + 8, at.y, 0}, {64, 96},
                                      "Textures/ui/arrow_right")
                            ->object();
  // An unset dotsY means no dots, while 0 is a real height, level with the pager's middle. A
  // negative value puts them below.
  if (dotsY) {
    Object* dots = Child(parent, "Dots", {at.x, at.y + *dotsY, 0}, {2 * half, 32});
    auto* row = dots->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->childAlignment = engine::ui::TextAnchor::kMiddleCenter;
    row->spacing = 12;
    arrows->indicatorContainer = dots;
    arrows->indicatorTemplate = [] {
      auto dot = Object::Create("Dot");
      dot->transform().size = {28, 28};
      Picture(dot.get(), "Textures/ui/dot_off", true);
      auto* t = dot->AddComponent<engine::ui::Toggle>();
      // The page shown is the dot that does not answer: its look is the lit dot.
      t->transition = engine::ui::Selectable::Transition::kSpriteSwap;
      t->disabledSprite = engine::Sprite::Load("Textures/ui/dot_on");
      return dot;
    };
  }
  return arrows;
}

}  // namespace layout
