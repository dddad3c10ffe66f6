#pragma once
// A short line over everything on screen that fades away by itself.

#include <string>

#include "engine/Component.h"

class ShareToast : public engine::Component {
 public:
  static constexpr float kSeconds = 2.5f;
  // Above the dialogs and the notices of the scene.
  static constexpr int kSortingOrder = 300;

  // At the root of the active scene; only logged when there is none.
  static void Show(const std::string& text);

 protected:
  void Start() override;
};
