/*
 * Carries a food's id and texts to the gate. It keeps the default rules, so it needs no pause in
 * catches and is counted in WaitingPopupCount.
 */
#pragma once
// A food released by the stall's money.

#include <cstdint>
#include <string>

#include "stall/popups/EventPopup.h"

class NewFood : public EventPopup {
 public:
  void Show(std::int32_t foodId, const std::string& title, const std::string& detail);
  using EventPopup::Show;
  const char* kind() const override { return "new_food"; }
  int subjectId() const override { return _foodId; }

 protected:
  bool& Flag() const override;
  void Fill() override;

 private:
  std::int32_t _foodId = 0;
  std::string _title, _detail;
};
