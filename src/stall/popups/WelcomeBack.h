#pragma once
// The card that greets a player back after an absence of kMinAway seconds
// or more: how long they were away, who came, how many grumbles wait, and
// whether (and when) the pot ran dry, with a way to the purchase screen
// when it did. It goes through the popup queue behind the event popups:
// it opens only when none of them waits or shows, and while it shows they
// wait. It is not one of WaitingPopupCount's popups (nothing waits for it
// to be requested), and it changes nothing in the game. At most one card
// waits or shows: a later absence is folded into it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stall/popups/EventPopup.h"

class WelcomeBack : public EventPopup {
 public:
  static constexpr float kMinAway = 600;

  struct Report {
    std::int64_t awaySeconds = 0;
    std::vector<std::int32_t> guests;      // arrived during the absence, by seat
    int balloons = 0;                      // waiting on the counter
    std::optional<float> potEmptiedAfter;  // seconds into the absence; 0: empty already
  };

  // Template parts besides the shared ones.
  engine::Object* _awayObj = nullptr;
  engine::Object* _guestsObj = nullptr;
  engine::Object* _balloonsObj = nullptr;
  engine::Object* _potObj = nullptr;
  engine::Object* _restockButtonObj = nullptr;

  void Show(const Report& report);
  using EventPopup::Show;
  const Report& report() const { return _report; }
  // The card waits for its turn or shows (it is not closing).
  bool Open() const;
  // Folds a later absence into this open card, and shows the sum if it is on screen.
  void Merge(const Report& later);
  // Two absences as one: the time away summed, the guests of both (each
  // once, in arrival order), the balloons waiting now, and the pot as the
  // later one left it (dry since the earlier one, or dry during the later).
  static Report Merged(const Report& earlier, const Report& later);
  // The purchase button: closes the card and opens the purchase screen.
  void OnTouchedRestock();

  const char* kind() const override { return "welcome_back"; }
  int subjectId() const override { return -1; }

  // "2 h 5 min", "2 h", "12 min" from the System texts (a zero minutes part is left out).
  static std::string Duration(double seconds);

 protected:
  void Awake() override;
  bool& Flag() const override;
  bool WaitsForOthers() const override { return true; }
  bool Counted() const override { return false; }
  void Fill() override;

 private:
  Report _report;
};
