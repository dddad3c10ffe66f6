/*
 * Keeps an index into a list of strings and builds a popup to change it. Show creates two children
 * of the dropdown: a huge blocker that catches touches and, one order above it, a masked scrolling
 * list with a button for each option. A click on either ends in Hide, which destroys both. The
 * popup is built anew at each opening, so changed options and colours show from the next one.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// Above the screens: the open list is the top-most thing.
constexpr int kListOrder = 30000;
}  // namespace

int Dropdown::Clamp(int v) const {
  // With no options the upper bound below would be -1, which std::clamp does not allow. With three
  // options 7 becomes 2 and -1 becomes 0.
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
  const int before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping: with three options and the last one selected, SetValue(9) stays at 2
  // and calls nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamp(v);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The index is clamped again because options is public and may have shrunk since value_ was set.
  if (Text* t = captionText.get())
    t->text = options.empty() ? std::string() : options[static_cast<size_t>(Clamp(value_))];
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (isActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // Without this the list would still be open when the dropdown is enabled again.
  Hide();
}

void Dropdown::Show() {
  // A second popup would overwrite the handles of the first, which Hide could then no longer
  // reach. Having an option also guarantees n >= 1 for the clamp below.
  if (isExpanded() || options.empty()) return;
  Object& self = object();
  const Transform& t = transform();

  // Behind the list and over everything else: a touch there closes the list.
  Object* blocker = self.CreateChild("Blocker");
  blocker->AddComponent<Canvas>()->sortingOrder = kListOrder - 1;
  blocker->transform().size = {100000, 100000};
  blocker->transform().SetPosition({0, 0, 0});
  blocker->AddComponent<InvisibleTouchArea>();
  auto* close = blocker->AddComponent<Button>();
  close->transition = Transition::kNone;
  close->onClick.AddListener([this] { Hide(); });
  blocker_ = blocker;

  const int n = static_cast<int>(options.size());
  // With room for 8 and 3 options the list shows 3, which at an itemHeight of 56 is 168 high; a
  // maxVisibleItems of 0 still shows one.
  const int shown = std::clamp(maxVisibleItems, 1, n);
  Object* list = self.CreateChild("Dropdown List");
  list->AddComponent<Canvas>()->sortingOrder = kListOrder;
  Transform& lt = list->transform();
  lt.size = {t.size.x, itemHeight * static_cast<float>(shown)};
  // The pivot at the top centre puts the list's upper edge on the dropdown's lower edge, and the
  // list hangs down from there.
  lt.pivot = {0.5f, 1};
  lt.localPosition = {t.Left() + t.size.x * 0.5f, t.Bottom(), 0};
  list->AddComponent<Image>()->color = listColor;
  list->AddComponent<RectMask>();
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::kClamped;

  Object* content = list->CreateChild("Content");
  Transform& ct = content->transform();
  ct.pivot = {0.5f, 1};
  // Full height for all the entries: 20 of 56 make 1120, seen through a list 448 high.
  ct.size = {t.size.x, itemHeight * static_cast<float>(n)};
  ct.localPosition = {0, 0, 0};
  auto* grid = content->AddComponent<GridLayoutGroup>();
  grid->cellSize = {t.size.x, itemHeight};
  grid->constraint = GridLayoutGroup::Constraint::kFixedColumnCount;
  grid->constraintCount = 1;
  grid->fitHeight = true;
  scroll->content = content;

  for (int i = 0; i < n; ++i) {
    Object* item = content->CreateChild("Item " + std::to_string(i));
    item->AddComponent<Image>()->color = i == value_ ? selectedItemColor : itemColor;
    auto* button = item->AddComponent<Button>();
    // onValueChanged runs before Hide, so its listeners still find the list open.
    button->onClick.AddListener([this, i] {
      SetValue(i);
      Hide();
    });
    Object* label = item->CreateChild("Item Label");
    label->transform().size = {t.size.x - 32, itemHeight};
    auto* text = label->AddComponent<Text>();
    text->text = options[static_cast<size_t>(i)];
    text->fontSize = fontSize;
    text->color = itemTextColor;
    text->alignment = TextAnchor::kMiddleLeft;
    text->horizontalOverflow = Text::HorizontalOverflow::kOverflow;
    text->raycastTarget = false;
  }
  // Layout would otherwise wait for the next DrawList build, which is too late for the scroll
  // position set below.
  grid->SetLayout();
  // Keep the selected entry in view.
  if (n > shown)
    scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(Clamp(value_)) / (n - 1));
  list_ = list;
}

void Dropdown::Hide() {
  if (Object* l = list_.get()) engine::Destroy(l);
  if (Object* b = blocker_.get()) engine::Destroy(b);
  // The handles are emptied at once, so isExpanded is false right after this call. With nothing
  // open the whole method does nothing.
  list_.reset();
  blocker_.reset();
}

}  // namespace engine::ui
