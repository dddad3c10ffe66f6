/*
 * Builds the diary's object tree in code and wires it to a UIController. Both functions return a
 * lambda, so a new tree is made at each call of the template. The controller later finds many of
 * these objects by name, so the names and their nesting must match the paths it searches.
 */
#include "tabs/diary/DiaryScreen.h"

#include "data/master/InterfaceText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/navigation/ScreenLayout.h"
#include "tabs/diary/UIController.h"
#include "widgets/TextBoxes.h"

namespace Vesk::Scene::Diary {

using engine::Object;
using namespace layout;

namespace {

// Inside the panel's frame (600 wide, a 14 wide border): the 600 x 120
// picture drawn at 560 x 112.
constexpr engine::Vec2 kEntry = {560, 112};

// Icon, Image and New start inactive, so an untouched copy is the blank row; AddScrollViewContent
// switches them on and sets the sprites. Across the 560 width, Icon covers -273 to -183 and Image
// -174 to 274, so they do not overlap.
engine::Template DiaryNodeTemplate() {
  return [] {
    auto o = Object::Create("DiaryNode");
    o->transform().size = kEntry;
    Picture(o.get(), "Textures/ui/diary_blank");
    Object* icon = Child(o.get(), "Icon", {-228, 0, 0}, {90, 90});
    Picture(icon, "Textures/none");
    icon->SetActive(false);
    Object* image = Child(o.get(), "Image", {50, 0, 0}, {448, 78});
    Picture(image, "Textures/none", true);
    image->AddComponent<engine::ui::Button>();
    BoxedLabel(image, "Text", text_boxes::kDiaryRow, kInk);
    image->SetActive(false);
    Object* mark = Child(o.get(), "New", {233, 32, 0}, {78, 41});
    Picture(mark, "Textures/system/mark01");
    mark->SetActive(false);
    return o;
  };
}

}  // namespace

engine::Template MakeScreenTemplate() {
  return [] {
    auto root = ScreenRoot("DiaryCanvas", SceneHolder::GameScene::Diary);
    // Added first because the close button and the title bar below bind their callbacks to it.
    auto* ui = root->AddComponent<UIController>();
    Object* bg = Child(root.get(), "Background", {0, -30, 0}, {600, 900});
    Picture(bg, "Textures/ui/panel");
    ui->background = bg;
    Object* layer1 = Child(root.get(), "Layer1", {0, 0, 0}, {640, 1136});
    ui->layer1 = layer1;
    engine::ui::ScrollRect* list = VerticalList(layer1, "List", {0, -40, 0}, {560, 840}, kEntry, 6);
    VerticalListArrows(list);
    ui->contentObject = list->content.get();
    ui->diaryNodeTemplate = DiaryNodeTemplate();

    // ShowDetailview fills this by the paths NameMask/Name/Text, OyajiBack/Text, GuchiDetail and
    // Chara; a renamed child would be skipped without an error.
    Object* detail = Child(root.get(), "DetailView", {0, 0, 0}, {640, 1136});
    Picture(detail, "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    detail->AddComponent<engine::ui::CanvasGroup>();
    Object* frame = Child(detail, "Frame", {0, 0, 0}, {560, 720});
    Picture(frame, "Textures/ui/popup_frame");
    Object* mask = Child(detail, "NameMask", {0, 290, 0}, {480, 84});
    Object* name = Child(mask, "Name", {0, 0, 0}, {480, 84});
    Picture(name, "Textures/none");
    BoxedLabel(name, "Text", text_boxes::kDiaryTitle, kInk);
    Object* chara = Child(detail, "Chara", {-150, 90, 0}, {170, 262});
    Picture(chara, "Textures/none");
    Object* oyaji = Child(detail, "OyajiBack", {112, 110, 0}, {300, 170});
    Picture(oyaji, "Textures/ui/talk_oyaji");
    BoxedLabel(oyaji, "Text", text_boxes::kDiaryComment, kInk);
    BoxedLabel(detail, "GuchiDetail", text_boxes::kDiaryDetail, kInk);
    PictureButton(detail, "CloseButton", {230, 330, 0}, {80, 80}, "Textures/ui/btn_close",
                  Call(ui, &UIController::StartFeedOut));
    // Must start inactive: UIController takes an active detail view as open and would spend the
    // first back key on it.
    detail->SetActive(false);
    ui->detailView = detail;

    ui->titleSlider = TitleBar(root.get(), InterfaceText("DIARY_TITLE", "DIARY"),
                               Call(ui, &UIController::onClickBackBtn));
    detail->SetAsLastSibling();  // over the title bar too
    return root;
  };
}

}  // namespace Vesk::Scene::Diary
