#pragma once
// Settings for the whole subtree: alpha multiplies down the tree;
// interactable off turns the widgets below inert (they still catch touches);
// blocksRaycasts off lets touches through everything below.

#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  CanvasGroup() : Component(UiRole::kGroup) {}

  // A flag that the widgets below show in their look. It reads and assigns as
  // a bool; assigning a new value marks those widgets for redraw.
  class LookFlag {
   public:
    LookFlag(CanvasGroup& group, bool on) : group_(group), on_(on) {}
    LookFlag(const LookFlag&) = delete;
    LookFlag& operator=(const LookFlag& other) { return *this = static_cast<bool>(other); }
    LookFlag& operator=(bool on);
    operator bool() const { return on_; }

   private:
    CanvasGroup& group_;
    bool on_;
  };

  float alpha = 1;
  LookFlag interactable{*this, true};
  bool blocksRaycasts = true;
  // Start afresh here: the groups above do not count.
  LookFlag ignoreParentGroups{*this, false};

 protected:
  // A group that comes or goes changes the look below as its flags do.
  void OnEnable() override { MarkWidgetsBelow(); }
  void OnDisable() override { MarkWidgetsBelow(); }

 private:
  // The selectables on this object and below apply their look at their next Update.
  void MarkWidgetsBelow();
};

}  // namespace engine::ui
