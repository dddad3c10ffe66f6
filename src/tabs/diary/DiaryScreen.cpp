#include "tabs/diary/DiaryScreen.h"

#include "data/master/InterfaceText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/navigation/ScreenLayout.h"
#include "tabs/diary/UIController.h"

namespace Vesk::Scene::Diary {

using engine::Object;
using namespace layout;

namespace {

constexpr engine::Vec2 kEntry = {600, 120};

engine::Template DiaryNodeTemplate() {
  return [] {
    auto o = Object::Create("DiaryNode");
    o->transform().size = kEntry;
    Picture(o.get(), "Textures/ui/diary_blank");
    Object* icon = Child(o.get(), "Icon", {-244, 0, 0}, {96, 96});
    Picture(icon, "Textures/none");
    icon->SetActive(false);
    Object* image = Child(o.get(), "Image", {54, 0, 0}, {480, 84});
    Picture(image, "Textures/none", true);
    image->AddComponent<engine::ui::Button>();
    Label(Child(image, "Text", {34, 0, 0}, {360, 60}), "", 26, kInk,
          engine::ui::TextAnchor::kMiddleLeft);
    image->SetActive(false);
    Object* mark = Child(o.get(), "New", {250, 34, 0}, {84, 44});
    Picture(mark, "Textures/system/mark01");
    mark->SetActive(false);
    return o;
  };
}

}  // namespace

engine::Template MakeScreenTemplate() {
  return [] {
    auto root = ScreenRoot("DiaryCanvas", SceneHolder::GameScene::Diary);
    auto* ui = root->AddComponent<UIController>();
    Object* bg = Child(root.get(), "Background", {0, -30, 0}, {600, 900});
    Picture(bg, "Textures/ui/panel");
    ui->background = bg;
    Object* layer1 = Child(root.get(), "Layer1", {0, 0, 0}, {640, 1136});
    ui->layer1 = layer1;
    engine::ui::ScrollRect* list = VerticalList(layer1, "List", {0, -40, 0}, {600, 860}, kEntry, 6);
    VerticalListArrows(list);
    ui->contentObject = list->content.get();
    ui->diaryNodeTemplate = DiaryNodeTemplate();

    Object* detail = Child(root.get(), "DetailView", {0, 0, 0}, {640, 1136});
    Picture(detail, "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    detail->AddComponent<engine::ui::CanvasGroup>();
    Object* frame = Child(detail, "Frame", {0, 0, 0}, {560, 720});
    Picture(frame, "Textures/ui/popup_frame");
    Object* mask = Child(detail, "NameMask", {0, 290, 0}, {480, 84});
    Object* name = Child(mask, "Name", {0, 0, 0}, {480, 84});
    Picture(name, "Textures/none");
    Label(Child(name, "Text", {20, 0, 0}, {400, 60}), "", 28, kInk);
    Object* chara = Child(detail, "Chara", {-150, 90, 0}, {170, 262});
    Picture(chara, "Textures/none");
    Object* oyaji = Child(detail, "OyajiBack", {110, 120, 0}, {260, 112});
    Picture(oyaji, "Textures/ui/talk_oyaji");
    Label(Child(oyaji, "Text", {0, 8, 0}, {230, 80}), "", 20, kInk);
    Label(Child(detail, "GuchiDetail", {0, -200, 0}, {470, 240}), "", 22, kInk,
          engine::ui::TextAnchor::kUpperLeft);
    PictureButton(detail, "CloseButton", {230, 330, 0}, {80, 80}, "Textures/ui/btn_close",
                  Call(ui, &UIController::StartFeedOut));
    detail->SetActive(false);
    ui->detailView = detail;

    ui->titleSlider = TitleBar(root.get(), InterfaceText("DIARY_TITLE", "DIARY"),
                               Call(ui, &UIController::onClickBackBtn));
    detail->SetAsLastSibling();  // over the title bar too
    return root;
  };
}

}  // namespace Vesk::Scene::Diary
