/*
 * Fills in the label and raises GameManager::IsFever, then sets two timers from the same start.
 * The first hides the popup, the second lowers the flag and destroys the object.
 */
#include "stall/reward/FeverGuchiPopup.h"

#include "data/master/JsonManager.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "stall/GameManager.h"

void FeverGuchiPopup::Start() {
  if (engine::Object* t = object().Find("Text"))
    if (auto* label = t->GetComponent<engine::ui::Text>()) {
      const auto* text = Vesk::Json::JsonManager::Instance()->System().Find("REWARD_FEVER_TEXT");
      label->text = text ? *text : "";
    }
  GameManager::IsFever = true;
  auto& timers = engine::engine().timers();
  timers.After(object(), INCENTIVE_GUCHI_END_TIME, [this] {
    // Only hides the popup; the object stays for another 0.75 s, until the fever itself ends.
    if (auto* g = object().GetComponent<engine::ui::CanvasGroup>()) g->alpha = 0;
  });
  timers.After(object(), kFeverEndTime, [this] {
    GameManager::IsFever = false;
    engine::Destroy(&object());
  });
}
