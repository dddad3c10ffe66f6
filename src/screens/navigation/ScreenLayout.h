#pragma once
// Building blocks of the screens' layouts: what a designer would place in
// the editor, shared so every screen has the same frame, title bar and
// buttons.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/TextAnchor.h"
#include "screens/navigation/SceneHolder.h"
#include "widgets/Layout.h"

class VerticalScroll;

namespace engine::ui {
class Image;
class Text;
class Button;
class ScrollRect;
}  // namespace engine::ui
class ScrollRectSnap;
class HorizontalDottedArrow;
namespace Vesk {
class TitlebarSlider;
class DigitsContainerController;
}  // namespace Vesk

namespace layout {

// A picture that answers a click with a swell (Button01).
engine::ui::Button* PictureButton(engine::Object* parent, const std::string& name, engine::Vec3 pos,
                                  engine::Vec2 size, const std::string& picture,
                                  std::function<void()> onClick = {});
// A full-screen screen root carrying its TabCanvasChild and SceneHolder.
std::unique_ptr<engine::Object> ScreenRoot(const std::string& name, SceneHolder::GameScene scene);
// The title bar at the top with its title and a "BackButton"; starts hidden.
Vesk::TitlebarSlider* TitleBar(engine::Object* root, const std::string& title,
                               std::function<void()> onBack);

// A number in digit pictures, right-aligned in its rectangle.
Vesk::DigitsContainerController* Digits(engine::Object* parent, const std::string& name,
                                        engine::Vec3 pos, engine::Vec2 size);

// A horizontal pager, clipped to its rectangle: its "Content" grows with
// the pages placed in it, left to right.
ScrollRectSnap* Pager(engine::Object* parent, const std::string& name, engine::Vec3 pos,
                      engine::Vec2 size);
// A vertical list, clipped to its rectangle: its "Content" stacks rows of
// rowSize from the top and grows with them.
engine::ui::ScrollRect* VerticalList(engine::Object* parent, const std::string& name,
                                     engine::Vec3 pos, engine::Vec2 size, engine::Vec2 rowSize,
                                     float spacing);
// Up and down arrows for the vertical list ("UpperArrow", "LowerArrow"), at
// its upper and lower right corners over the rows' ends; each shows only
// while there is more to see.
VerticalScroll* VerticalListArrows(engine::ui::ScrollRect* list);
// Previous/next arrows beside the pager and, when dotsY is set, page dots
// below it at that height (relative to the pager).
HorizontalDottedArrow* PagerArrows(ScrollRectSnap* pager, std::optional<float> dotsY);

// Calls fn on the component while it lives (for listeners set at layout time).
template <class C>
std::function<void()> Call(C* c, void (C::*fn)()) {
  return [ref = engine::Ref<C>(c), fn] {
    if (C* x = ref.get()) (x->*fn)();
  };
}

}  // namespace layout
