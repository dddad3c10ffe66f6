/*
 * Carries a guest's id and texts to the gate, under the default rules: no pause in catches is
 * needed, and the popup is counted while it waits.
 */
#pragma once
// A guest's first visit.

#include <cstdint>
#include <string>

#include "stall/popups/EventPopup.h"

class NewGuest : public EventPopup {
 public:
  void Show(std::int32_t guestId, const std::string& title, const std::string& detail);
  using EventPopup::Show;
  const char* kind() const override { return "new_guest"; }
  int subjectId() const override { return _guestId; }

 protected:
  bool& Flag() const override;
  void Fill() override;

 private:
  std::int32_t _guestId = 0;
  std::string _title, _detail;
};
