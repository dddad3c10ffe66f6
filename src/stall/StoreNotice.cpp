/*
 * On start, compares the preference store's kept copies with the paths already told in this
 * process and shows a panel naming only the new ones. With no store or nothing new it leaves the
 * panel alone. A timer hides the panel again.
 */
#include "stall/StoreNotice.h"

#include <algorithm>

#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Text.h"

// Static, so a notice started again by a later scene does not repeat the same paths.
std::vector<std::filesystem::path> StoreNotice::told_;

std::string StoreNotice::Message(const std::vector<std::filesystem::path>& copies) {
  if (copies.empty()) return {};
  std::string msg = Vesk::InterfaceText(
      "STORE_NOTICE", "Part of your save could not be read.\nThe save as it was is kept in:");
  for (const auto& c : copies) msg += "\n" + c.string();
  return msg;
}

void StoreNotice::Start() {
  auto& eng = engine::Engine::Current();
  if (!eng.hasPrefs()) return;
  std::vector<std::filesystem::path> fresh;
  for (const auto& c : eng.prefs().keptCopies())
    if (std::find(told_.begin(), told_.end(), c) == told_.end()) fresh.push_back(c);
  // Empty only when nothing is fresh, since each path adds at least a line break.
  _message = Message(fresh);
  if (_message.empty()) return;
  told_.insert(told_.end(), fresh.begin(), fresh.end());
  if (_textObj)
    if (auto* t = _textObj->GetComponent<engine::ui::Text>()) t->text = _message;
  if (_panelObj) _panelObj->SetActive(true);
  eng.timers().After(object(), kShowSeconds, [this] { Hide(); });
}

void StoreNotice::Hide() {
  if (_panelObj) _panelObj->SetActive(false);
}

bool StoreNotice::shown() const {
  return _panelObj && _panelObj->activeSelf();
}
