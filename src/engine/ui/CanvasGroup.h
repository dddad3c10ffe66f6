#pragma once
// Settings for the whole subtree: alpha multiplies down the tree;
// interactable off turns the widgets below inert (they still catch touches);
// blocksRaycasts off lets touches through everything below.

#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Start afresh here: the groups above do not count.
  bool ignoreParentGroups = false;
};

}  // namespace engine::ui
