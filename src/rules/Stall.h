#pragma once
// The stall's shared state: the flags through which the counter's guests,
// balloons and popups coordinate, and the sink its rules announce events on.
// One object for the process, as the counter's class-wide values always were.

#include <cstdint>
#include <string>

namespace rules {

// The values the counter's parts coordinate through.
struct StallFlags {
  std::int32_t IsExitEventId = -1;  // the guest whose bill or advice leads, -1 for none
  float GuchiDuration = 0;          // seconds of quiet since the last catch
  bool IsNewGuchiEvent = false;
  bool IsNewGuestEvent = false;
  bool IsNewFoodEvent = false;
  bool IsLevelupEvent = false;
  bool IsWelcomeBackEvent = false;
  std::int32_t WaitingPopupCount = 0;
  bool IsExitEvent = false;         // parting words or an ending advice run
  bool IsGuestExitMessage = false;  // a bill is on screen
  float DebugSpeed = 1;
  bool IsFever = false;

  // Busy while a popup waits or shows or a guest's scene runs; the start of
  // parting words also waits for a bill on screen.
  bool IsBusy(bool countGuestExitMessage = false) const;
  // The event values back to a fresh process's; DebugSpeed and GuchiDuration stay.
  void ResetEvents();
};

// What the rules announce; the counter shows it. Every call may be ignored.
class StallEvents {
 public:
  virtual ~StallEvents() = default;
  // A grumble caught for the first time.
  virtual void OnNewGuchi(std::int32_t /*guestId*/, const std::string& /*title*/,
                          const std::string& /*detail*/, std::int32_t /*balloonType*/,
                          std::int32_t /*maxLevel*/) {}
  // A guest seated for the first time.
  virtual void OnNewGuest(std::int32_t /*guestId*/) {}
  // A food the money has just reached.
  virtual void OnNewFood(std::int32_t /*foodId*/, const std::string& /*name*/,
                         const std::string& /*detail*/) {}
  // A guest's regular level rose to level.
  virtual void OnLevelUp(std::int32_t /*guestId*/, std::int32_t /*level*/) {}
  // A balloon of guestId was caught: price goes on its bill; weight is its
  // catch count's increase, 0 for a spoiled balloon.
  virtual void OnCaught(std::int32_t /*guestId*/, std::int32_t /*price*/, std::int32_t /*weight*/) {
  }
  // A balloon carrying guestId's parting words (grumble guchiId) was drawn.
  virtual void OnPartingWordsDrawn(std::int32_t /*guestId*/, std::int32_t /*guchiId*/) {}
  // The money counter is to show money.
  virtual void OnMoneyShown(std::int32_t /*money*/) {}
  // A completed guest's ending advice is to start.
  virtual void OnCharaEndingStarted(std::int32_t /*guestId*/) {}
  // A guest has left after its bill or advice.
  virtual void OnGuestLeft(std::int32_t /*guestId*/) {}
  // A guest's ending presentation is to be queued.
  virtual void OnEndingScrollQueued(std::int32_t /*guestId*/) {}
};

class Stall {
 public:
  StallFlags flags;

  // The running main scene's sink; null when none runs, and events then go nowhere.
  void SetEvents(StallEvents* sink) { events_ = sink; }
  // Clears the sink only if it is still sink (a newer scene may have taken over).
  void ReleaseEvents(const StallEvents* sink) {
    if (events_ == sink) events_ = nullptr;
  }
  StallEvents& events();

 private:
  StallEvents* events_ = nullptr;
};

inline constinit Stall stall{};

}  // namespace rules
