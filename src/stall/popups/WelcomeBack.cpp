/*
 * Builds the welcome-back card from a Report: Show stores it and enters the gate, and Fill turns
 * it into texts once the card opens. Merge folds a later absence into the stored report, whether
 * the card is waiting or on screen. The wording comes from the System texts, whose numbered marks
 * are replaced by Format.
 */
#include "stall/popups/WelcomeBack.h"

#include <algorithm>
#include <cmath>

#include "data/master/JsonManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "screens/OpenPurchaseScreen.h"
#include "stall/GameManager.h"

using Vesk::Json::JsonManager;

namespace {

// A missing key gives an empty string, so its label is blank and the card still opens.
std::string Sys(const char* key) {
  const auto* s = JsonManager::Instance()->System().Find(key);
  return s ? *s : std::string();
}

// Replaces each "{n}" with args[n].
std::string Format(std::string text, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes after the inserted text, so an argument that contains its own mark cannot
    // loop forever.
    for (size_t p = text.find(mark); p != std::string::npos;
         p = text.find(mark, p + args[i].size()))
      text.replace(p, mark.size(), args[i]);
  }
  return text;
}

}  // namespace

std::string WelcomeBack::Duration(double seconds) {
  // Rounds down to whole minutes and treats negative time as 0: 119 s gives 1 minute.
  const auto minutes = static_cast<std::int64_t>(std::floor(std::max(0.0, seconds) / 60));
  if (minutes < 60) return Format(Sys("WELCOME_BACK_MINUTES"), {std::to_string(minutes)});
  std::string hours = Sys("WELCOME_BACK_HOURS");
  if (minutes % 60 == 0) {
    // Whole hours: the text up to its minutes, so no "8時間0分" or "8 h 0 min".
    if (const auto cut = hours.find("{1}"); cut != std::string::npos) hours.erase(cut);
    while (!hours.empty() && hours.back() == ' ') hours.pop_back();
  }
  // 7500 s is 125 minutes, so 2 and 5. For whole hours the {1} mark has been cut, and the second
  // argument goes unused.
  return Format(hours, {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

void WelcomeBack::Awake() {
  // The base must run too: it wires the close button and hides the card.
  EventPopup::Awake();
  if (auto* b = _restockButtonObj ? _restockButtonObj->GetComponent<engine::ui::Button>() : nullptr)
    b->onClick.AddListener([self = engine::Ref<WelcomeBack>(this)] {
      if (auto* w = self.get()) w->OnTouchedRestock();
    });
}

void WelcomeBack::Show(const Report& report) {
  _report = report;
  Show();
}

bool WelcomeBack::Open() const {
  // Inactive means still waiting at the gate. During the fade-out the object is active but shown()
  // is false, so a closing card counts as not open.
  return !destroyed() && !object().destroyed() && (shown() || !object().activeSelf());
}

WelcomeBack::Report WelcomeBack::Merged(const Report& earlier, const Report& later) {
  Report r;
  r.awaySeconds = earlier.awaySeconds + later.awaySeconds;
  r.guests = earlier.guests;
  for (std::int32_t id : later.guests)
    if (std::find(r.guests.begin(), r.guests.end(), id) == r.guests.end()) r.guests.push_back(id);
  // Balloons are a count of what waits now, not of arrivals, so the later number replaces the
  // earlier one instead of adding to it.
  r.balloons = later.balloons;
  // The result is measured on the summed time away, so a later moment is shifted by the whole
  // earlier absence.
  if (!later.potEmptiedAfter) {
    r.potEmptiedAfter.reset();  // restocked in between: it holds food now
  } else if (*later.potEmptiedAfter <= 0 && earlier.potEmptiedAfter) {
    // If the pot ran dry 1200 s into the first absence and was empty at the start of the second,
    // the answer stays 1200.
    r.potEmptiedAfter = earlier.potEmptiedAfter;  // dry since the first absence
  } else {
    // After an earlier absence of 3600 s, a pot that lasted 600 s into the later one gives 4200. A
    // later 0 with food left at the end of the earlier absence gives 3600.
    r.potEmptiedAfter =
        static_cast<float>(earlier.awaySeconds) + std::max(0.0f, *later.potEmptiedAfter);
  }
  return r;
}

void WelcomeBack::Merge(const Report& later) {
  _report = Merged(_report, later);
  // A card still waiting needs no refill, since Show calls Fill when the gate opens.
  if (shown()) Fill();
}

bool& WelcomeBack::Flag() const {
  return GameManager::IsWelcomeBackEvent;
}

void WelcomeBack::Fill() {
  const auto* json = JsonManager::Instance();
  SetText(_awayObj,
          Format(Sys("WELCOME_BACK_AWAY"), {Duration(static_cast<double>(_report.awaySeconds))}));
  std::string names;
  for (std::int32_t id : _report.guests) {
    const auto* c = json->Characters().Find(id);
    // Unknown ids are skipped before the separator is added, so they leave no gap in the list.
    if (!c) continue;
    if (!names.empty()) names += Sys("WELCOME_BACK_NAME_SEPARATOR");
    names += c->name;
  }
  SetText(_guestsObj, names.empty() ? Sys("WELCOME_BACK_NO_GUESTS")
                                    : Format(Sys("WELCOME_BACK_GUESTS"), {names}));
  SetText(_balloonsObj, _report.balloons == 0   ? Sys("WELCOME_BACK_NO_BALLOONS")
                        : _report.balloons == 1 ? Sys("WELCOME_BACK_ONE_BALLOON")
                                                : Format(Sys("WELCOME_BACK_BALLOONS"),
                                                         {std::to_string(_report.balloons)}));
  if (!_report.potEmptiedAfter)
    SetText(_potObj, Sys("WELCOME_BACK_POT_WARM"));
  else if (*_report.potEmptiedAfter <= 0)
    SetText(_potObj, Sys("WELCOME_BACK_POT_WAS_EMPTY"));
  else
    SetText(_potObj, Format(Sys("WELCOME_BACK_POT_EMPTY"), {Duration(*_report.potEmptiedAfter)}));
  // Offered whenever the pot is empty, including when it was empty before the absence began.
  if (_restockButtonObj) _restockButtonObj->SetActive(_report.potEmptiedAfter.has_value());
}

void WelcomeBack::OnTouchedRestock() {
  // Closing clears shown_ at once, so a second tap during the fade-out does not open the purchase
  // screen again.
  if (!shown()) return;
  OnTouchedClose();
  Vesk::Scene::OpenPurchaseScreen();
}
