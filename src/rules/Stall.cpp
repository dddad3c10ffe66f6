/*
 * Answers whether a scene or popup holds up the stall, resets the event flags, and supplies the
 * event sink. A fever alone does not make the stall busy.
 */
#include "rules/Stall.h"

namespace rules {

bool StallFlags::IsBusy(bool countGuestExitMessage) const {
  return WaitingPopupCount != 0 || IsNewGuchiEvent || IsNewGuestEvent || IsNewFoodEvent ||
         IsLevelupEvent || IsWelcomeBackEvent || IsExitEvent ||
         (countGuestExitMessage && IsGuestExitMessage);
}

void StallFlags::ResetEvents() {
  IsExitEventId = -1;
  IsNewGuchiEvent = IsNewGuestEvent = IsNewFoodEvent = IsLevelupEvent = false;
  IsWelcomeBackEvent = false;
  WaitingPopupCount = 0;
  IsExitEvent = false;
  IsGuestExitMessage = false;
  IsFever = false;
}

StallEvents& Stall::events() {
  // A shared sink whose handlers do nothing, so callers can announce events without a null check.
  static StallEvents none;
  return events_ ? *events_ : none;
}

}  // namespace rules
