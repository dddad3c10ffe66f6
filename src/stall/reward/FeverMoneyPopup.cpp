/*
 * Works out a reward from the served foods' price, shows it, and pays it into the save when the
 * timer ends. The coin animation is started only if its manager is found; the payment does not
 * depend on it.
 */
#include "stall/reward/FeverMoneyPopup.h"

#include <string>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "stall/CoinFlyManager.h"

using Vesk::SaveData::SaveManager;

void FeverMoneyPopup::Start() {
  // Fixed here, so the sum paid later is the one shown even if the served foods change meanwhile:
  // a price of 120 gives 1200.
  _money = SaveManager::Instance()->ServedFoodsPrice() * 10;
  if (engine::Object* t = object().Find("Text")) {
    if (auto* label = t->GetComponent<engine::ui::Text>()) {
      const auto* format = Vesk::Json::JsonManager::Instance()->System().Find("REWARD_MONEY_TEXT");
      std::string line = "    " + (format ? *format : std::string("{0}"));
      // Only the first mark is replaced; a text without one is shown unchanged.
      if (auto p = line.find("{0}"); p != std::string::npos)
        line.replace(p, 3, std::to_string(_money));
      label->text = line;
    }
  }
  engine::engine().timers().After(object(), INCENTIVE_MONEY_END_TIME, [this] { Pay(); });
}

void FeverMoneyPopup::Pay() {
  auto* save = SaveManager::Instance();
  save->Money += _money;
  save->SaveSoon();
  if (engine::Object* o = engine::engine().Find("CoinFlyManager"))
    if (auto* m = o->GetComponent<CoinFlyManager>()) m->StartAnima();
  engine::Destroy(&object());
}
