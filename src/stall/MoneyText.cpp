/*
 * Shows an amount on the digit counter, then checks the same amount against the thresholds in the
 * food table. Each newly reached food is announced through the stall's events and added to the
 * save's ReleasedFoodIds, which keeps later calls from announcing it again.
 */
#include "stall/MoneyText.h"

#include <algorithm>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Log.h"
#include "rules/Stall.h"
#include "widgets/DigitsContainerController.h"

void MoneyText::Awake() {
  _moneyText = object().GetComponent<Vesk::DigitsContainerController>();
}

void MoneyText::UpdateMoneyText() {
  UpdateText(Vesk::SaveData::SaveManager::Instance()->Money);
}

void MoneyText::UpdateText(std::int32_t currentMoney) {
  if (_moneyText) _moneyText->SetNumber(currentMoney);
  auto* save = Vesk::SaveData::SaveManager::Instance();
  auto& released = save->ReleasedFoodIds;
  for (const auto& [id, food] : Vesk::Json::JsonManager::Instance()->Foods()) {
    // A threshold of 0 is never released here; one of 500 is met at exactly 500.
    if (food.release_conditions == 0 || currentMoney < food.release_conditions) continue;
    if (std::find(released.begin(), released.end(), id) != released.end()) continue;
    engine::Log::Debug("新規おでん:{}", food.name);
    rules::stall.events().OnNewFood(id, food.name, food.detail);
    released.push_back(id);
    save->SaveSoon();
  }
}
