/*
 * Builds the food catalogue screen as a template: a panel, a pager with its two arrows, and a
 * title bar. The page itself is a second template, handed to FoodContainerController, which calls
 * it once per released food. What sits under Layer1 is hidden together on closing, while the title
 * bar hangs from the root.
 */
#include "tabs/food/FoodScreen.h"

#include "data/master/InterfaceText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/navigation/ScreenLayout.h"
#include "tabs/food/FoodContainerController.h"
#include "tabs/food/OdenFrameController.h"
#include "tabs/food/UIController.h"
#include "widgets/ScrollRectSnap.h"
#include "widgets/TextBoxes.h"

namespace Vesk::Scene::Food {

using engine::Object;
using namespace layout;

namespace {
// Used for both the pager and its pages, so that one page fills the view.
constexpr engine::Vec2 kPage = {500, 760};
}

engine::Template MakeScreenTemplate() {
  return [] {
    auto root = ScreenRoot("FoodCanvas", SceneHolder::GameScene::Food);
    auto* ui = root->AddComponent<UIController>();
    Object* layer1 = Child(root.get(), "Layer1", {0, 0, 0}, {640, 1136});
    ui->layer1 = layer1;
    Picture(Child(layer1, "Panel", {0, -30, 0}, {600, 900}), "Textures/ui/panel");

    ScrollRectSnap* pager = Pager(layer1, "Foods", {0, -20, 0}, kPage);
    auto* foods = pager->object().AddComponent<FoodContainerController>();
    // Must be set before FoodContainerController::Start, which makes the pages from it. The three
    // frame pointers are filled here because the setters skip null ones.
    foods->odenFrameTemplate = [] {
      auto page = Object::Create("OdenFrame");
      page->transform().size = kPage;
      auto* frame = page->AddComponent<OdenFrameController>();
      Object* image = Child(page.get(), "Picture", {0, 200, 0}, {280, 240});
      frame->odenImage = Picture(image, "Textures/none");
      frame->titleText = BoxedLabel(page.get(), "Name", text_boxes::kFoodName, kInk);
      frame->detailText = BoxedLabel(page.get(), "Detail", text_boxes::kFoodDetail, kInk);
      return page;
    };
    // Child of layer1 and not of the pager, so the arrows stay put while the pages scroll.
    foods->previousButton =
        &PictureButton(layer1, "PreviousButton", {-262, -20, 0}, {64, 96}, "Textures/ui/arrow_left",
                       Call(foods, &FoodContainerController::ScrollToPreviousPage))
             ->object();
    foods->nextButton =
        &PictureButton(layer1, "NextButton", {262, -20, 0}, {64, 96}, "Textures/ui/arrow_right",
                       Call(foods, &FoodContainerController::ScrollToNextPage))
             ->object();

    ui->titleSlider = TitleBar(root.get(), InterfaceText("FOOD_TITLE", "FOODS"),
                               Call(ui, &UIController::onClickBackBtn));
    return root;
  };
}

}  // namespace Vesk::Scene::Food
