#pragma once
// The purchase screen: the player selects released foods (in order, each
// once) and pays for them; a purchase replaces the pot's foods with exactly
// the selection and fills the pot for its full time.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "screens/navigation/ScreenClose.h"

class TabCanvasChild;

namespace Vesk {
class DigitsContainerController;
class TitlebarSlider;
}  // namespace Vesk

namespace Vesk::Scene::Purchase {

class FoodsContainerController;

class PurchaseUIController : public engine::Component {
 public:
  DigitsContainerController* currentMoney = nullptr;
  DigitsContainerController* neededMoney = nullptr;
  TitlebarSlider* titleSlider = nullptr;
  FoodsContainerController* foodsContainer = nullptr;
  engine::Object* layer1 = nullptr;
  TabCanvasChild* tabCanvasChild = nullptr;

  std::int32_t SelectedFoodsPrice() const;
  const std::vector<std::int32_t>& selectedFoodIds() const { return _selectedFoodIds; }

  void OnClickProduct(std::int32_t foodId);
  void SelectFood(std::int32_t foodId);
  void UnSelectFood(std::int32_t foodId);
  // False, changing nothing, for an empty selection or too little money.
  bool PurchaseProduct();
  void OnClickProductPurchaseButton();
  void OnClickBackBtn();
  void RemoveCanvas();
  void OnCompleteHandler();
  // This screen's steps of the common close.
  ScreenClose Close();

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<std::int32_t> _selectedFoodIds;
};

}  // namespace Vesk::Scene::Purchase
