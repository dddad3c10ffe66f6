#pragma once
// A list of text options showing the selected one. A click opens the list
// over everything (scrolling when long); choosing an entry selects it, a
// touch anywhere else closes the list.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class Dropdown : public Selectable {
 public:
  Ref<Text> captionText;  // shows the selected option
  std::vector<std::string> options;
  Event<int> onValueChanged;

  // The look of the open list.
  float itemHeight = 56;
  int maxVisibleItems = 8;
  float fontSize = 26;
  Color listColor = {0.93f, 0.93f, 0.93f, 1};
  Color itemColor = {1, 1, 1, 1};
  Color selectedItemColor = {0.82f, 0.88f, 1, 1};
  Color itemTextColor = {0.1f, 0.1f, 0.1f, 1};

  int value() const { return value_; }
  // Clamped to the options; listeners hear of changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return list_.get() != nullptr; }

  PointerEventMask HandledPointerEvents() const override {
    return Selectable::HandledPointerEvents() | PointerEventType::kClick;
  }
  void OnPointerClick(const PointerEvent&) override;

 protected:
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;

 private:
  int Clamp(int v) const;
  int value_ = 0;
  Ref<Object> list_, blocker_;
};

}  // namespace engine::ui
