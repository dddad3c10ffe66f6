/*
 * Holds a grumble's texts and two type numbers until the gate opens. Fill uses the first type for
 * the title frame and the second for the guest's picture.
 */
#pragma once
// A grumble caught for the first time.

#include <cstdint>
#include <string>

#include "stall/popups/EventPopup.h"

class NewGuchi : public EventPopup {
 public:
  engine::Object* _titleFrameObj = nullptr;
  engine::Object* _titleObj = nullptr;

  void Show(std::int32_t guestId, const std::string& title, const std::string& detail,
            std::int32_t type1, std::int32_t type2);
  using EventPopup::Show;
  const char* kind() const override { return "new_guchi"; }
  int subjectId() const override { return _guestId; }

 protected:
  bool& Flag() const override;
  // Waits for a pause in catches, unlike NewGuest and NewFood.
  bool NeedsQuiet() const override { return true; }
  void Fill() override;

 private:
  std::int32_t _guestId = 0;
  std::string _title, _detail;
  std::int32_t _type1 = 0, _type2 = 1;
};
