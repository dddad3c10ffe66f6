#pragma once
// Calls functions for chosen pointer events of its object, in the order
// they were added; it takes only the events it has entries for (and, with a
// click entry, the press and release a click is made of).

#include <functional>
#include <vector>

#include "engine/ui/PointerTarget.h"

namespace engine::ui {

class PointerRelay : public Component, public PointerTarget {
 public:
  using Callback = std::function<void(const PointerEvent&)>;
  void Add(PointerEventType type, Callback fn);

  bool HandlesPointer() const override { return true; }
  PointerEventMask HandledPointerEvents() const override { return mask_; }
  void OnPointerDown(const PointerEvent& e) override { Run(PointerEventType::kDown, e); }
  void OnPointerUp(const PointerEvent& e) override { Run(PointerEventType::kUp, e); }
  void OnPointerClick(const PointerEvent& e) override { Run(PointerEventType::kClick, e); }
  void OnPointerEnter(const PointerEvent& e) override { Run(PointerEventType::kEnter, e); }
  void OnPointerExit(const PointerEvent& e) override { Run(PointerEventType::kExit, e); }
  void OnBeginDrag(const PointerEvent& e) override { Run(PointerEventType::kBeginDrag, e); }
  void OnDrag(const PointerEvent& e) override { Run(PointerEventType::kDrag, e); }
  void OnEndDrag(const PointerEvent& e) override { Run(PointerEventType::kEndDrag, e); }

 private:
  void Run(PointerEventType type, const PointerEvent& e);
  struct Entry {
    PointerEventType type;
    Callback fn;
  };
  std::vector<Entry> entries_;
  PointerEventMask mask_ = 0;
};

}  // namespace engine::ui
