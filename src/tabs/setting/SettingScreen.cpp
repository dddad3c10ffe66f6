/*
 * Returns a template that builds the settings screen: switch rows, buttons, a version label and
 * two info panels that start hidden. The local helpers place the parts and wire taps to
 * UIController, while the builder stores in that controller the sprites, images, panels and label
 * it needs to reach. The notification row and the import button depend on what the platform and
 * the running game allow, which is checked during each build.
 */
#include "tabs/setting/SettingScreen.h"

#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/PlatformServices.h"
#include "screens/navigation/ScreenLayout.h"
#include "services/save/SaveTransfer.h"
#include "services/save/SaveTransferTexts.h"
#include "tabs/setting/DebugTitleBackButton.h"
#include "tabs/setting/UIController.h"
#include "widgets/TextBoxes.h"

namespace Vesk::Scene::Setting {

using engine::Object;
using namespace layout;

namespace {

// A labelled button on a wide plate.
engine::ui::Button* WideButton(Object* parent, const std::string& name, float y,
                               const std::string& text, const char* plate,
                               std::function<void()> onClick, engine::Color ink = kCream) {
  // The click handler is moved on, so it must not be used again in this function.
  auto* b = PictureButton(parent, name, {0, y, 0}, {280, 88}, plate, std::move(onClick));
  Label(Child(&b->object(), "Text", {0, 2, 0}, {240, 64}), text, 30, ink);
  return b;
}

// Half of a row of two plates (x: -1 the left one, 1 the right one).
engine::ui::Button* HalfButton(Object* parent, const std::string& name, float x, float y,
                               const std::string& text, std::function<void()> onClick) {
  // Centres lie at -140 and 140; at a width of 270 the plates span -275 to -5 and 5 to 275,
  // leaving a gap of 10.
  auto* b = PictureButton(parent, name, {x * 140, y, 0}, {270, 88}, "Textures/ui/btn_wide_indigo",
                          std::move(onClick));
  BoxedLabel(&b->object(), "Text", text_boxes::kSettingHalfButton, kCream, text);
  return b;
}

// One switch row: icon, name, the switch (the control) and its indicator dot.
void SwitchRow(Object* parent, UIController* ui, const std::string& name, float y, const char* icon,
               const std::string& text, void (UIController::*onClick)(), engine::ui::Image*& button,
               engine::ui::Image*& dot) {
  // All parts of the row share y as their centre line. The button and dot parameters are
  // references to the caller's pointers, so one call fills two fields of the controller.
  Picture(Child(parent, name + "Icon", {-200, y, 0}, {72, 72}), icon);
  Label(Child(parent, name + "Label", {-40, y, 0}, {200, 60}), text, 30, kInk,
        engine::ui::TextAnchor::kMiddleLeft);
  auto* b = PictureButton(parent, name + "Button", {150, y, 0}, {150, 64}, "Textures/ui/switch_on",
                          Call(ui, onClick));
  // The picture itself stands for on or off, so the button gets no transition that would alter its
  // look.
  b->transition = engine::ui::Selectable::Transition::kNone;
  // The click is already wired, so the controller is handed the image, the part that shows the
  // state, and not the button.
  button = b->object().GetComponent<engine::ui::Image>();
  dot = Picture(Child(parent, name + "Dot", {-250, y, 0}, {36, 36}), "Textures/ui/switch_dot_on");
}

// A panel over the screen with a title, a body and a close button; hidden at first.
Object* InfoPanel(Object* root, const std::string& name, const std::string& title,
                  std::function<void()> onClose) {
  Object* panel = Child(root, name, {0, -20, 0}, {640, 1136});
  // White leaves the picture's own colours alone; the alpha of 0.6 lets the screen show through.
  Picture(panel, "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
  Picture(Child(panel, "Frame", {0, 0, 0}, {600, 920}), "Textures/ui/panel");
  Label(Child(panel, "Title", {0, 390, 0}, {480, 64}), title, 40, kInk);
  PictureButton(panel, "DismissButton", {240, 400, 0}, {80, 80}, "Textures/ui/btn_close",
                std::move(onClose));
  // Hidden once its own parts are in place. Callers go on adding children to the returned panel
  // while it is inactive.
  panel->SetActive(false);
  return panel;
}

}  // namespace

engine::Template MakeScreenTemplate(engine::Template help) {
  // Captures help by copy, so the template can still be run after this function has returned.
  return [help] {
    auto root = ScreenRoot("SettingCanvas", SceneHolder::GameScene::Setting);
    auto* ui = root->AddComponent<UIController>();
    ui->_helpTemplate = help;
    // The rows below are built with the on pictures whatever the setting is, so the controller is
    // given both states of the switch and of the dot.
    ui->BUTTON_ON = engine::Sprite::Load("Textures/ui/switch_on");
    ui->BUTTON_OFF = engine::Sprite::Load("Textures/ui/switch_off");
    ui->DOT_ON = engine::Sprite::Load("Textures/ui/switch_dot_on");
    ui->DOT_OFF = engine::Sprite::Load("Textures/ui/switch_dot_off");

    Object* layer1 = Child(root.get(), "Layer1", {0, 0, 0}, {640, 1136});
    // One group over the rows and buttons lets them be faded or blocked together; the info panels
    // hang from the root, outside it.
    ui->layer1CanvasGroup = layer1->AddComponent<engine::ui::CanvasGroup>();
    Picture(Child(layer1, "Panel", {0, -30, 0}, {600, 900}), "Textures/ui/panel");
    SwitchRow(layer1, ui, "Bgm", 340, "Textures/ui/icon_music",
              InterfaceText("SETTING_MUSIC", "MUSIC"), &UIController::OnClickBgm, ui->bgmButton,
              ui->bgmDot);
    // Rows stand 100 apart, at 340, 240 and 140. Where the third is left out its space stays
    // empty, and pushButton and pushDot are not assigned here.
    SwitchRow(layer1, ui, "Se", 240, "Textures/ui/icon_se", InterfaceText("SETTING_SOUND", "SOUND"),
              &UIController::OnClickSe, ui->seButton, ui->seDot);
    // A page cannot schedule a notification for when it is closed: no switch there.
    if (platform::PlatformServices::canScheduleNotifications)
      SwitchRow(layer1, ui, "Push", 140, "Textures/ui/icon_bell",
                InterfaceText("SETTING_NOTICE", "NOTICE"), &UIController::OnClickPush,
                ui->pushButton, ui->pushDot);
    WideButton(layer1, "HelpButton", 10, InterfaceText("SETTING_HELP", "HELP"),
               "Textures/ui/btn_wide_amber", Call(ui, &UIController::OnClickHelp), kInk);
    HalfButton(layer1, "StaffButton", -1, -100, InterfaceText("SETTING_STAFF", "STAFF"),
               Call(ui, &UIController::OnClickShowStaff));
    HalfButton(layer1, "LicenseButton", 1, -100, InterfaceText("SETTING_LICENCES", "LICENCES"),
               Call(ui, &UIController::OnClickShowLicense));
    // Moving a save between devices; where the running game takes no file in,
    // a note says how it is done instead.
    namespace st = Vesk::SaveTransfer;
    HalfButton(layer1, "ExportButton", -1, -210, st::Texts::Say(st::Texts::kExportButton),
               Call(ui, &UIController::OnClickExport));
    // The note takes the very place and size of the button it stands in for: x is 1 * 140 and the
    // plate is 270 by 88.
    if (st::CanImport())
      HalfButton(layer1, "ImportButton", 1, -210, st::Texts::Say(st::Texts::kImportButton),
                 Call(ui, &UIController::OnClickImport));
    else
      BoxedLabel(Child(layer1, "ImportNote", {140, -210, 0}, {270, 88}), "Text",
                 text_boxes::kSettingNote, kInk, st::Texts::Say(st::Texts::kImportNote));
    // Made with an empty handler because the real one belongs to a component that can be added
    // only once the button's object exists.
    auto* title =
        WideButton(layer1, "DebugTitleButton", -320, "TITLE", "Textures/ui/btn_wide_red", {});
    // Its Awake hides this whole button outside debug mode, so the button is built in either case.
    auto* debug = title->object().AddComponent<DebugTitleBackButton>();
    title->onClick.AddListener(Call(debug, &DebugTitleBackButton::OnClick));
    // The built-in text still holds its {0} here; the controller keeps the label so that the
    // version can be filled in.
    ui->versionText = Label(Child(layer1, "Version", {0, -420, 0}, {480, 40}),
                            InterfaceText("SETTING_VERSION", "VERSION {0}"), 24, kInk);

    // The panel is kept in the controller because it starts inactive and has to be reached again
    // to be shown.
    ui->_staffObj = InfoPanel(root.get(), "StaffPanel", InterfaceText("SETTING_STAFF", "STAFF"),
                              Call(ui, &UIController::OnClickDismissStaff));
    Label(Child(ui->_staffObj, "Text", {0, 0, 0}, {480, 600}),
          InterfaceText("SETTING_STAFF_TEXT",
                        "Yatai\n\nStall keeping, code, pictures and sounds:\nthe Yatai team\n\n"
                        "Thank you for sitting down."),
          28, kInk);

    ui->_licenseObj =
        InfoPanel(root.get(), "LicensePanel", InterfaceText("SETTING_LICENCES", "LICENCES"),
                  Call(ui, &UIController::OnClickDismissLicense));
    // A long text: a list that scrolls by drag and wheel.
    Object* list = Child(ui->_licenseObj, "List", {0, -40, 0}, {520, 740});
    // Clips the long body to the list's 520 by 740 window.
    list->AddComponent<engine::ui::RectMask>();
    Picture(list, "Textures/ui/dim", true)->color = {1, 1, 1, 0};
    auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    // Half the list's height is 740 / 2 = 370, and the pivot set below is the body's top edge, so
    // the text starts at the top of the window. The height of 2250 leaves 2250 - 740 = 1510 to
    // scroll; it is fixed and not measured from the text, so a longer licence list needs it
    // raised.
    Object* body = Child(list, "Content", {0, 370, 0}, {500, 2250});
    body->transform().pivot = {0.5f, 1};
    // The opening is the game's own words; the list keeps the libraries' names and licences.
    const auto names = engine::engine().resources().LoadText("Text/licenses");
    // With no licence resource to read, value_or adds an empty string and the opening paragraph
    // still shows.
    Label(body,
          InterfaceText("SETTING_LICENCES_TEXT",
                        "Yatai is built on these libraries and fonts. Each is used under its "
                        "licence; the full texts ship with the libraries.") +
              "\n\n" + names.value_or(""),
          20, kInk, engine::ui::TextAnchor::kUpperLeft);
    // The scroller moves this object, so it has to be the tall body and not the list that masks
    // it.
    scroll->content = body;

    ui->titleSlider = TitleBar(root.get(), InterfaceText("SETTING_TITLE", "SETTINGS"),
                               Call(ui, &UIController::onClickBackBtn));
    // The controller's raw pointers all lead into this tree, so they hold only as long as the tree
    // lives.
    return root;
  };
}

}  // namespace Vesk::Scene::Setting
