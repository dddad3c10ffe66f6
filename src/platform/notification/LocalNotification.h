#pragma once
// The empty-pot notification's game side, on the main scene's object
// "LocalNotification". It keeps no state: the pending notification lives with
// the platform's plug-in class until it fires or is withdrawn.

#include <cstdint>
#include <string>

#include "engine/Component.h"

class LocalNotification : public engine::Component {
 public:
  // The numbers ever used; only 0 is scheduled.
  static constexpr std::int32_t kNumbers[] = {0, 1};

  // Withdraws numbers 0 and 1, on one plug-in object.
  void CancelLocalNotification();
  // Replaces any pending notification by one showing mes after time seconds,
  // unless notifications are switched off in the settings.
  void AddLocalNotification(const std::string& mes, std::int64_t time);

 protected:
  void Awake() override;
};
