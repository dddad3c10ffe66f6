/*
 * Keeps the list of selected foods in step with the marks in the grid and turns it into a
 * purchase. Taps arrive through the grid's callback and toggle an id; Update works out the total
 * from the list each time, so no change has to refresh the display. Buying and going back both
 * leave through RemoveCanvas.
 */
#include "tabs/purchase/PurchaseUIController.h"

#include <algorithm>

#include "data/GameDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"
#include "screens/navigation/ScreenClose.h"
#include "screens/navigation/TabCanvasChild.h"
#include "services/ads/GoogleAdsMob.h"
#include "stall/GameManager.h"
#include "tabs/purchase/FoodsContainerController.h"
#include "widgets/DigitsContainerController.h"
#include "widgets/TitlebarSlider.h"

namespace Vesk::Scene::Purchase {

using SaveData::SaveManager;

namespace {
void Play(SoundManager::SE se) {
  SoundManager::Instance()->PlaySE(se);
}
}  // namespace

// Added up anew on each call from the master prices; an empty selection costs 0.
std::int32_t PurchaseUIController::SelectedFoodsPrice() const {
  const auto& foods = Json::JsonManager::Instance()->Foods();
  std::int32_t sum = 0;
  for (std::int32_t id : _selectedFoodIds) sum += foods.at(id).cost_price;
  return sum;
}

// The grid's Awake must have filled its map by now, or the pot's foods would be selected here
// without being marked.
void PurchaseUIController::Start() {
  tabCanvasChild = object().GetComponent<TabCanvasChild>();
  engine::Ref<PurchaseUIController> self(this);
  if (foodsContainer) {
    // Holds a Ref instead of a bare this, so a tap that finds the controller gone is dropped.
    foodsContainer->SetButtonsCallback([self](std::int32_t id) {
      if (auto* s = self.get()) s->OnClickProduct(id);
    });
    foodsContainer->SetInvisible(false);
  }
  if (titleSlider) titleSlider->SlideIn();
  // The pot's foods start selected: a refill of the same is one tap.
  for (std::int32_t id : SaveManager::Instance()->ServedFoodIds) SelectFood(id);
}

void PurchaseUIController::Update() {
  if (currentMoney) currentMoney->SetNumber(SaveManager::Instance()->Money);
  if (neededMoney) neededMoney->SetNumber(SelectedFoodsPrice());
  if (Vesk::Utility::IsDownBackKey()) OnClickBackBtn();
}

void PurchaseUIController::OnClickProduct(std::int32_t foodId) {
  Play(SoundManager::SE::Select);
  if (std::find(_selectedFoodIds.begin(), _selectedFoodIds.end(), foodId) != _selectedFoodIds.end())
    UnSelectFood(foodId);
  else
    SelectFood(foodId);
}

// Ignores an id already held, so no food is charged twice. The id is stored even if the grid has
// no button for it.
void PurchaseUIController::SelectFood(std::int32_t foodId) {
  if (std::find(_selectedFoodIds.begin(), _selectedFoodIds.end(), foodId) != _selectedFoodIds.end())
    return;
  if (foodsContainer) foodsContainer->SelectFoodAt(foodId);
  _selectedFoodIds.push_back(foodId);
}

void PurchaseUIController::UnSelectFood(std::int32_t foodId) {
  auto it = std::find(_selectedFoodIds.begin(), _selectedFoodIds.end(), foodId);
  if (it == _selectedFoodIds.end()) return;
  if (foodsContainer) foodsContainer->UnselectFoodAt(foodId);
  _selectedFoodIds.erase(it);
}

bool PurchaseUIController::PurchaseProduct() {
  auto* save = SaveManager::Instance();
  const std::int32_t price = SelectedFoodsPrice();
  // Exact money is enough: 300 against a price of 300 passes and leaves 0. Without the second test
  // an empty selection, costing 0, could pass and empty the pot's food list.
  if (save->Money < price || _selectedFoodIds.empty()) return false;
  save->Money -= price;
  GameManager::UpdateMoneyText();
  save->GuestApperCountup = 0;
  save->FillPot();
  save->ServedFoodIds = _selectedFoodIds;
  // Asked for last, when payment, pot and foods have all changed, so they are saved together.
  save->SaveSoon();
  return true;
}

void PurchaseUIController::OnClickProductPurchaseButton() {
  if (!PurchaseProduct()) {
    Play(SoundManager::SE::Error);
    return;
  }
  Play(SoundManager::SE::Select);
  RemoveCanvas();
  // The purchase is already made and the close begun, so a missing ads instance costs nothing but
  // the advert.
  if (auto* ads = GoogleAdsMob::Instance()) ads->ShowInterstitial();
}

void PurchaseUIController::OnClickBackBtn() {
  Play(SoundManager::SE::Back);
  RemoveCanvas();
}

void PurchaseUIController::RemoveCanvas() {
  Close().BeginFor(*this);
}

// The finishing half of what RemoveCanvas begins; both build their steps from Close, so they act
// on the same parts.
void PurchaseUIController::OnCompleteHandler() {
  Close().Complete(*this);
}

ScreenClose PurchaseUIController::Close() {
  return ScreenClose::Hiding(tabCanvasChild, titleSlider, layer1);
}

}  // namespace Vesk::Scene::Purchase
