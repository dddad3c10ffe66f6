/*
 * Keeps the guest, message and level from the request until the gate opens, when Fill turns them
 * into the picture and texts.
 */
#pragma once
// A guest's regular level went up.

#include <cstdint>
#include <string>

#include "stall/popups/EventPopup.h"

class LevelUp : public EventPopup {
 public:
  void Show(std::int32_t guestId, const std::string& message, std::int32_t level);
  using EventPopup::Show;
  const char* kind() const override { return "level_up"; }
  int subjectId() const override { return _guestId; }

 protected:
  bool& Flag() const override;
  // Held back until GuchiDuration exceeds 1, so it does not open right amid catches.
  bool NeedsQuiet() const override { return true; }
  void Fill() override;

 private:
  std::int32_t _guestId = 0;
  std::int32_t _level = 1;
  std::string _message;
};
