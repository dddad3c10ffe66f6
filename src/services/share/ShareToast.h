#pragma once
// A short line over the counter that fades away by itself.

#include <string>

#include "engine/Component.h"

class ShareToast : public engine::Component {
 public:
  static constexpr float kSeconds = 2.5f;

  // On the scene's "TopCanvas"; only logged when there is none.
  static void Show(const std::string& text);

 protected:
  void Start() override;
};
