/*
 * Registers builders for the splash and title scenes. Each builder runs Bootstrap first, so the
 * system object's root and then the service check come before the scene's other roots. It then
 * puts the scene together from small helpers and fills in the controller's fields. Wide buttons
 * and the full-screen title button call controller methods through Refs. The review prompt and the
 * back key menu are passed on as templates, not as built objects.
 */
#include "scenes/TitleScenes.h"

#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/ServiceWiring.h"
#include "screens/review/ReviewManager.h"
#include "screens/review/UIController.h"
#include "screens/splash/SplashUIControll.h"
#include "screens/title/TitleUIController.h"
#include "stall/StaticTemplate.h"
#include "widgets/Button01.h"
#include "widgets/TextBoxes.h"

namespace app {
namespace {

using engine::Object;
using Vesk::InterfaceText;
namespace ui = engine::ui;

const engine::Color kInk = {0.17f, 0.11f, 0.14f, 1};
const engine::Color kCream = {1.0f, 0.95f, 0.84f, 1};

Object* Child(Object* parent, const char* name, engine::Vec3 pos, engine::Vec2 size) {
  Object* o = parent->CreateChild(name);
  o->transform().localPosition = pos;
  o->transform().size = size;
  return o;
}

// Pictures let touches through unless asked otherwise, so decoration does not block a button
// beneath it.
ui::Image* Picture(Object* o, const char* path, bool touch = false) {
  auto* img = o->AddComponent<ui::Image>();
  img->sprite = engine::Sprite::Load(path);
  img->raycastTarget = touch;
  return img;
}

ui::Text* Label(Object* o, const std::string& text, float size, engine::Color color) {
  auto* t = o->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = ui::TextAnchor::kMiddleCenter;
  // Touches pass through the caption to the plate or area behind it.
  t->raycastTarget = false;
  return t;
}

// A wide picture button with a caption; the handler gets the component.
template <class C>
void WideButton(Object* parent, const char* name, engine::Vec3 pos, const char* picture,
                const std::string& caption, C* target, void (C::*handler)()) {
  Object* b = Child(parent, name, pos, {280, 88});
  // The plate must take touches, because the caption on top of it takes none.
  Picture(b, picture, true);
  b->AddComponent<Button01>();
  // The handler is a member function called through a Ref that is looked up at each click; once
  // the target has gone, the click does nothing.
  b->AddComponent<ui::Button>()->onClick.AddListener([ref = engine::Ref<C>(target), handler] {
    if (C* c = ref.get()) (c->*handler)();
  });
  // Ink on the light amber plate, as everywhere else; cream on the dark ones.
  const bool light = std::string_view(picture).ends_with("_amber");
  // The caption sits 2 units above the middle of the plate. A path ending in "_amber" gets ink,
  // and one ending in "_indigo" or "_red" gets cream.
  Label(Child(b, "Text", {0, 2, 0}, {260, 70}), caption, 26, light ? kInk : kCream);
}

// Must run before a builder creates other roots: the check is added as the next root and has to
// follow the bootstrap root directly.
void Bootstrap(engine::Scene& scene) {
  scene.CreateRoot("StaticTemplate")->AddComponent<StaticTemplate>()->_template =
      SystemObjectTemplate();
  AddServiceWiring(scene, GameSceneServices());
}

void BuildSplash(engine::Scene& scene) {
  Bootstrap(scene);
  // A separate root: it stays when the splash canvas fades out.
  Object* camera = scene.CreateRoot("Camera");
  camera->transform().size = {640, 1136};
  camera->AddComponent<ui::Image>()->color = {0.98f, 0.95f, 0.88f, 1};
  Object* root = scene.CreateRoot("SplashCanvas");
  root->transform().size = {640, 1136};
  root->AddComponent<ui::CanvasGroup>();
  auto* splash = root->AddComponent<Vesk::Scene::Splash::SplashUIControll>();
  splash->_camera = camera;
  splash->_logo = Child(root, "Logo", {0, 40, 0}, {360, 360});
  Picture(splash->_logo, "Textures/ui/splash_logo");
}

// Each call builds a separate prompt. The controller sits on its root, and the three answers call
// that controller.
engine::Template ReviewPromptTemplate() {
  return [] {
    using Vesk::Scene::Review::UIController;
    auto o = Object::Create("ReviewPrompt");
    o->transform().size = {640, 1136};
    // The dim fills the screen and takes touches, so the title's full-screen button does not get
    // those made beside the panel.
    Picture(o.get(), "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    auto* ui = o->AddComponent<UIController>();
    Object* frame = Child(o.get(), "Frame", {0, 0, 0}, {560, 860});
    Picture(frame, "Textures/ui/panel", true);
    Object* chara = Child(frame, "Chara", {0, 230, 0}, {170, 262});
    ui->_chara = Picture(chara, "Textures/chara/ch1_01_03");
    // The box is the one the text fit check uses for the review texts, so changing its size
    // changes that check as well.
    ui->_message = BoxedLabel(frame, "Message", text_boxes::kReview, kInk);
    // The three buttons are 100 units apart and 88 high, which leaves gaps of 12. The lowest ends
    // at -370 - 44 = -414, inside the panel's lower edge at -430.
    WideButton(frame, "YesButton", {0, -170, 0}, "Textures/ui/btn_wide_amber",
               InterfaceText("REVIEW_YES", "REVIEW"), ui, &UIController::OnClickYes);
    WideButton(frame, "NoButton", {0, -270, 0}, "Textures/ui/btn_wide_indigo",
               InterfaceText("REVIEW_NOT_NOW", "NOT NOW"), ui, &UIController::OnClickNo);
    WideButton(frame, "NeverButton", {0, -370, 0}, "Textures/ui/btn_wide_red",
               InterfaceText("REVIEW_NEVER", "NEVER"), ui, &UIController::OnClickNever);
    return o;
  };
}

// Used both to ask for a translated picture and to load it, so the two cannot drift apart.
constexpr const char* kTouchToStart = "Textures/ui/touch_to_start";

void BuildTitle(engine::Scene& scene) {
  using Vesk::Scene::Title::TitleUIController;
  Bootstrap(scene);
  Object* root = scene.CreateRoot("TitleCanvas");
  root->transform().size = {640, 1136};
  Child(root, "Backdrop", {0, 0, 0}, {640, 1136})->AddComponent<ui::Image>()->color = {0.03f, 0.03f,
                                                                                       0.08f, 1};
  auto* title = root->AddComponent<TitleUIController>();
  title->_backKeyMenuTemplate = BackKeyMenuTemplate();

  title->overlayBackground = Child(root, "OverlayBackground", {0, 0, 0}, {640, 1136});
  // The overlay and the touch prompt both start at alpha 0; this builder does not raise either, so
  // both stay unseen until other code does.
  title->overlayBackground->AddComponent<ui::CanvasGroup>()->alpha = 0;
  Picture(title->overlayBackground, "Textures/bg/title");
  Picture(Child(title->overlayBackground, "Logo", {0, 300, 0}, {560, 270}),
          "Textures/ui/title_logo");

  // Between the logo and the stall's roof, clear of the seated guests.
  title->touchToStart = Child(root, "TouchToStart", {0, 115, 0}, {520, 70});
  title->touchToStart->AddComponent<ui::CanvasGroup>()->alpha = 0;
  // A language that draws its own prompt shows that picture; English keeps the label.
  if (engine::Engine::Current().resources().Translated(kTouchToStart, {".svg", ".png"}))
    Picture(Child(title->touchToStart, "Picture", {0, 0, 0}, {460, 60}), kTouchToStart);
  else
    Label(title->touchToStart, InterfaceText("TITLE_TOUCH_TO_START", "TOUCH TO START"), 34, kCream);

  // The whole screen starts the game; the smaller buttons lie over it.
  title->_mainButton = Child(root, "MainButton", {0, 0, 0}, {640, 1136});
  // Gives the button an area to be touched without drawing a picture over the title.
  title->_mainButton->AddComponent<ui::InvisibleTouchArea>()->raycastTarget = true;
  title->_mainButton->AddComponent<ui::Button>()->onClick.AddListener(
      [ref = engine::Ref<TitleUIController>(title)] {
        if (auto* t = ref.get()) t->OnClickTitle();
      });
  // Clear of the bottom banner (50 units high), which may show on the title.
  WideButton(root, "OfficialAdButton", {-150, -440, 0}, "Textures/ui/btn_wide_indigo",
             InterfaceText("TITLE_MORE_GAMES", "MORE GAMES"), title,
             &TitleUIController::OnClickOfficialAd);
  // The debug button sits in an area of its own, so the controller holds one object for the whole
  // of it. It shares the row at -440 with the other button: they span -290 to -10 and 10 to 290.
  // Their lower edge is -484, while a 50 unit banner reaches up to -518.
  title->_debugButton = Child(root, "DebugButtonArea", {150, -440, 0}, {280, 88});
  WideButton(title->_debugButton, "DebugButton", {0, 0, 0}, "Textures/ui/btn_wide_red", "DEBUG",
             title, &TitleUIController::OnClickDebug);

  // The manager is a root of its own outside the title canvas and gets the template, so no prompt
  // exists when the scene is built.
  scene.CreateRoot("ReviewManager")->AddComponent<ReviewManager>()->_reviewPrefb =
      ReviewPromptTemplate();
}

}  // namespace

// The names come from the controllers' own constants, so a renamed scene stays registered under
// the name its controller gives.
void RegisterTitleScenes(engine::Engine& eng) {
  eng.RegisterScene(Vesk::Scene::Splash::SplashUIControll::SCENE_NAME, BuildSplash);
  eng.RegisterScene(Vesk::Scene::Title::TitleUIController::SCENE_NAME, BuildTitle);
}

}  // namespace app
