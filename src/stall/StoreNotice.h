#pragma once
// A notice over the counter when part of the save could not be read at start:
// the player learns that the store as it was is kept, and where. Each kept
// copy is told once, for kShowSeconds or until the notice is touched.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

class StoreNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 12;

  engine::Object* _panelObj = nullptr;  // hidden until there is something to say
  engine::Object* _textObj = nullptr;   // its ui::Text

  // The words for these kept copies; empty when there are none.
  static std::string Message(const std::vector<std::filesystem::path>& copies);

  void Hide();
  bool shown() const;
  const std::string& text() const { return _message; }

 protected:
  void Start() override;

 private:
  std::string _message;
  // Copies never reuse a name, so a name told once needs no second telling.
  static std::vector<std::filesystem::path> told_;
};
