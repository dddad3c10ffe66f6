/*
 * Returns a template that builds the purchase screen's object tree on each call and gives
 * PurchaseUIController pointers to the parts it drives. Pages and food buttons are not made here:
 * their nested templates go to FoodsContainerController, which instantiates as many as the master
 * data needs. Taps on the buy button and the title bar lead back to the controller's handlers.
 */
#include "tabs/purchase/PurchaseScreen.h"

#include "data/master/InterfaceText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "screens/navigation/ScreenLayout.h"
#include "tabs/purchase/FoodButtonController.h"
#include "tabs/purchase/FoodsContainerController.h"
#include "tabs/purchase/PurchaseUIController.h"
#include "widgets/Button01.h"
#include "widgets/ScrollRectSnap.h"

namespace Vesk::Scene::Purchase {

using engine::Object;
using namespace layout;

namespace {
// Sized for three columns and two rows of cells: 3 * 180 + 2 * 4 = 548 of the 560 width, and 2 *
// 180 + 12 = 372 of the 380 height.
constexpr engine::Vec2 kPage = {560, 380};
constexpr float kCell = 180;
}  // namespace

engine::Template MakeScreenTemplate() {
  return [] {
    auto root = ScreenRoot("PurchaseCanvas", SceneHolder::GameScene::Purchase);
    auto* ui = root->AddComponent<PurchaseUIController>();
    Object* layer1 = Child(root.get(), "Layer1", {0, 0, 0}, {640, 1136});
    ui->layer1 = layer1;
    Picture(Child(layer1, "Panel", {0, -30, 0}, {600, 900}), "Textures/ui/panel");

    Label(Child(layer1, "MoneyLabel", {-150, 370, 0}, {220, 56}),
          InterfaceText("PURCHASE_MONEY", "MONEY"), 30, kInk, engine::ui::TextAnchor::kMiddleLeft);
    Picture(Child(layer1, "MoneyPlate", {90, 370, 0}, {320, 80}), "Textures/ui/money_plate");
    ui->currentMoney = Digits(layer1, "CurrentMoney", {120, 370, 0}, {232, 56});
    Label(Child(layer1, "PriceLabel", {-150, 280, 0}, {220, 56}),
          InterfaceText("PURCHASE_TOTAL", "TOTAL"), 30, kInk, engine::ui::TextAnchor::kMiddleLeft);
    Picture(Child(layer1, "PricePlate", {90, 280, 0}, {320, 80}), "Textures/ui/money_plate");
    ui->neededMoney = Digits(layer1, "NeededMoney", {120, 280, 0}, {232, 56});

    ScrollRectSnap* pager = Pager(layer1, "Foods", {0, 20, 0}, kPage);
    pager->object().AddComponent<engine::ui::CanvasGroup>();
    // Sits on the pager's own object because its Awake looks there for the ScrollRectSnap and the
    // CanvasGroup. The limit and both templates must be set before that Awake runs.
    auto* foods = pager->object().AddComponent<FoodsContainerController>();
    // Three columns by two rows; keep it in step with constraintCount, the cell size and kPage, or
    // a page overflows or is left part empty.
    foods->gridButtonLimit = 6;
    foods->foodsGridTemplate = [] {
      auto page = Object::Create("FoodsGrid");
      page->transform().size = kPage;
      auto* grid = page->AddComponent<engine::ui::GridLayoutGroup>();
      grid->cellSize = {kCell, kCell};
      grid->spacing = {4, 12};
      grid->constraint = engine::ui::GridLayoutGroup::Constraint::kFixedColumnCount;
      grid->constraintCount = 3;
      grid->childAlignment = engine::ui::TextAnchor::kMiddleCenter;
      return page;
    };
    foods->foodButtonTemplate = [] {
      auto b = Object::Create("FoodButton");
      b->transform().size = {kCell, kCell};
      Picture(b.get(), "Textures/ui/food_locked", true);
      // Starts locked and dead to taps; SetOdenId replaces the picture and enables the button once
      // the food is known to be released.
      b->AddComponent<engine::ui::Button>()->SetInteractable(false);
      b->AddComponent<Button01>();
      b->AddComponent<FoodButtonController>();
      return b;
    };
    ui->foodsContainer = foods;
    // Comes to -380 / 2 - 30 = -220, so the arrows follow a change of the page height.
    PagerArrows(pager, -kPage.y / 2 - 30);

    auto* buy = PictureButton(layer1, "BuyButton", {0, -330, 0}, {300, 100}, "Textures/ui/btn_buy",
                              Call(ui, &PurchaseUIController::OnClickProductPurchaseButton));
    Label(Child(&buy->object(), "Text", {30, 4, 0}, {200, 70}),
          InterfaceText("PURCHASE_BUY", "BUY"), 40, kCream);

    ui->titleSlider = TitleBar(root.get(), InterfaceText("PURCHASE_TITLE", "PURCHASE"),
                               Call(ui, &PurchaseUIController::OnClickBackBtn));
    return root;
  };
}

}  // namespace Vesk::Scene::Purchase
