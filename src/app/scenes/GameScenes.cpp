/*
 * Lays out the main scene in code: a tree of objects with their components, then the pointers that
 * let those components find each other. Things that appear repeatedly, such as balloons, coins,
 * steam and popups, are not built here but handed over as templates, functions that make a new
 * object on each call. Siblings are created from back to front, so the order of the Child calls
 * decides what covers what. The manager is created first and receives its pointers last, once the
 * objects they point to exist. The engine gets the builder by name and runs it when the scene is
 * wanted.
 */
#include "app/scenes/GameScenes.h"

#include <fmt/format.h>

#include "data/master/InterfaceText.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsLayer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/IntentManager.h"
#include "screens/ending/UIController.h"
#include "screens/help/FirstHelp.h"
#include "services/sound/SoundManager.h"
#include "stall/Balloon.h"
#include "stall/CoinFlyManager.h"
#include "stall/GameManager.h"
#include "stall/GameModel.h"
#include "stall/Guest.h"
#include "stall/GuestViewManager.h"
#include "stall/MoneyText.h"
#include "stall/PotSteamManager.h"
#include "stall/StaticTemplate.h"
#include "stall/popups/LevelUp.h"
#include "stall/popups/NewFood.h"
#include "stall/popups/NewGuchi.h"
#include "stall/popups/NewGuest.h"
#include "stall/popups/Popup.h"
#include "widgets/Button01.h"
#include "widgets/DigitsContainerController.h"

namespace app {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

const engine::Color kInk = {0.17f, 0.11f, 0.14f, 1};
const engine::Color kCream = {1.0f, 0.95f, 0.84f, 1};
// A path with no asset: the image shows nothing until the game sets one.
constexpr const char* kNoPicture = "Textures/none";

// The position is relative to the parent, so moving a parent takes its children along.
Object* Child(Object* parent, const char* name, Vec3 pos, Vec2 size) {
  Object* o = parent->CreateChild(name);
  o->transform().localPosition = pos;
  o->transform().size = size;
  return o;
}

// Touch is off unless asked for, so that decoration does not catch touches meant for a control
// behind it. The image is returned for callers that also tint it.
ui::Image* Picture(Object* o, const char* path, bool touch = false) {
  auto* img = o->AddComponent<ui::Image>();
  img->sprite = engine::Sprite::Load(path);
  img->raycastTarget = touch;
  return img;
}

// Leaves the text itself unset; the caller or the game fills it in later.
ui::Text* Label(Object* o, float size, engine::Color color,
                ui::TextAnchor align = ui::TextAnchor::kMiddleCenter) {
  auto* t = o->AddComponent<ui::Text>();
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

// A conversation window: the guest's bubble above, the keeper's below; the
// whole window is the control that answers a touch.
Object* ConversationWindow(Object* parent, const char* name, float x, const char* guestPicture,
                           std::function<void()> onTouch) {
  // The window starts both transparent and inactive (see the end of this function), so showing it
  // takes SetActive as well as a raised alpha.
  Object* w = Child(parent, name, {x, 0, 0}, {200, 560});
  w->AddComponent<ui::CanvasGroup>()->alpha = 0;
  // This area gives the button something to be touched on. The pictures and labels inside keep
  // touch off, so the whole 200 by 560 window acts as one control.
  auto* touch = w->AddComponent<ui::InvisibleTouchArea>();
  touch->raycastTarget = true;
  w->AddComponent<ui::Button>()->onClick.AddListener(std::move(onTouch));
  Object* g = Child(w, "GuestWindow", {0, 200, 0}, {260, 124});
  // The scale also applies to the label inside: the 260 wide bubble comes out about 187 wide, and
  // size 22 text about 16.
  g->transform().localScale = {0.72f, 0.72f, 1};
  g->AddComponent<ui::CanvasGroup>();
  Picture(g, guestPicture);
  Label(Child(g, "Text", {0, 8, 0}, {220, 92}), 22, kInk);
  Object* k = Child(w, "OyajiWindow", {0, -250, 0}, {260, 112});
  k->transform().localScale = {0.72f, 0.72f, 1};
  k->AddComponent<ui::CanvasGroup>();
  Picture(k, "Textures/ui/talk_oyaji");
  Label(Child(k, "Text", {0, 6, 0}, {220, 84}), 22, kInk);
  w->SetActive(false);
  return w;
}

// The template keeps the bare world pointer, so the world must outlive every call of it. With a
// null world the balloon is made without a body.
engine::Template BalloonTemplate(engine::PhysicsWorld* world) {
  return [world] {
    auto o = Object::Create("Balloon");
    o->transform().size = {224, 128};
    auto* b = o->AddComponent<Balloon>();
    b->group = o->AddComponent<ui::CanvasGroup>();
    b->image = Picture(o.get(), "Textures/balloon/balloon00");
    if (world) {
      engine::Rigidbody2D::Settings s;
      s.mass = 1.0f;
      s.linearDamping = 1.6f;
      // Smaller than the 224 by 128 picture, so two balloons may overlap at their edges before
      // their bodies collide.
      s.colliderSize = {128, 64};
      b->body = o->AddComponent<engine::Rigidbody2D>(*world, s);
    }
    b->text = Label(Child(o.get(), "Text", {0, 8, 0}, {172, 70}), 19, kInk);
    b->zone = Child(o.get(), "Zone", {0, 0, 0}, {224, 128});
    b->zone->AddComponent<ui::InvisibleTouchArea>();
    return o;
  };
}

// The four event popups share one frame.
template <class P>
engine::Template PopupTemplate(const char* name, std::string heading) {
  // The heading is copied into the template, which lives on after this call. The name is kept only
  // as a pointer, so pass a string literal.
  return [name, heading = std::move(heading)] {
    auto o = Object::Create(name);
    o->transform().size = {640, 1136};
    o->AddComponent<ui::CanvasGroup>();
    // Covers the whole screen and takes touches, which keeps them from what lies behind the popup.
    // White leaves the picture's own colours alone; 0.6 sets its opacity.
    Picture(o.get(), "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    Object* frame = Child(o.get(), "Frame", {0, 0, 0}, {560, 720});
    Picture(frame, "Textures/ui/popup_frame", true);
    auto* p = o->AddComponent<P>();
    p->_popupTitleObj = Child(frame, "Title", {0, 330, 0}, {480, 96});
    Picture(p->_popupTitleObj, "Textures/ui/popup_title");
    // The word template is required because the type of p depends on P; without it the compiler
    // reads the < as a comparison.
    p->_popupTitleObj->template AddComponent<Popup>();
    Label(Child(p->_popupTitleObj, "Text", {0, 4, 0}, {440, 70}), 34, kCream)->text = heading;
    p->_guestObj = Child(frame, "Picture", {0, 120, 0}, {170, 260});
    Picture(p->_guestObj, kNoPicture);
    // Decided at compile time, so P needs only the fields of its own branch: NewGuchi has a framed
    // title, the other popups a plain name.
    if constexpr (std::is_same_v<P, NewGuchi>) {
      p->_titleFrameObj = Child(frame, "TitleFrame", {0, -60, 0}, {480, 84});
      Picture(p->_titleFrameObj, "Textures/balloon/textindex00");
      p->_titleObj = Child(p->_titleFrameObj, "Text", {0, 0, 0}, {420, 70});
      Label(p->_titleObj, 28, kInk);
    } else {
      p->_nameObj = Child(frame, "Name", {0, -60, 0}, {480, 60});
      Label(p->_nameObj, 32, kInk);
    }
    p->_detailObj = Child(frame, "Detail", {0, -190, 0}, {470, 180});
    Label(p->_detailObj, 22, kInk, ui::TextAnchor::kUpperLeft);
    p->_closeButtonObj = Child(frame, "Close", {230, 330, 0}, {80, 80});
    Picture(p->_closeButtonObj, "Textures/ui/btn_close", true);
    p->_closeButtonObj->template AddComponent<ui::Button>();
    p->_closeButtonObj->template AddComponent<Button01>();
    return o;
  };
}

}  // namespace

// Calling this creates nothing yet. The object and its five components come into being when the
// returned function runs, with JsonManager added first.
engine::Template SystemObjectTemplate() {
  return [] {
    auto o = Object::Create("System");
    o->AddComponent<Vesk::Json::JsonManager>();
    o->AddComponent<Vesk::SaveData::SaveManager>();
    o->AddComponent<SoundManager>();
    o->AddComponent<Vesk::GameModel>();
    o->AddComponent<Vesk::IntentManager>();
    return o;
  };
}

// GameManager is added early but its fields are filled at the very end, so its creation step must
// not rely on them. When adding a layer, place its Child call where it belongs in the stack.
void BuildMainScene(engine::Scene& scene) {
  scene.CreateRoot("StaticTemplate")->AddComponent<StaticTemplate>()->_template =
      SystemObjectTemplate();
  // Created before the seats: its creation step sets the debug speed that
  // each guest reads when it is created.
  Object* gmObj = scene.CreateRoot("GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();

  Object* root = scene.CreateRoot("MainCanvas");
  root->transform().size = {640, 1136};
  Picture(Child(root, "Background", {0, 0, 0}, {640, 1136}), "Textures/bg/stall_night");

  // Seats, the counter in front of them, then the pot.
  Object* seats = Child(root, "GuestLayer", {0, 0, 0}, {640, 1136});
  Object* counter = Child(root, "Counter", {0, -376, 0}, {640, 384});
  Picture(counter, "Textures/bg/stall_counter");
  Object* pot = Child(root, "Pot", {0, -330, 0}, {620, 240});
  Picture(pot, "Textures/ui/pot");
  std::vector<Object*> potPieces;
  // Eight places in a row centred on the pot: x runs from -252 for piece 0 to -252 + 72 * 7 = 252
  // for piece 7. At 80 wide, neighbours overlap by 8. All start hidden.
  for (int i = 0; i < 8; ++i) {
    Object* piece =
        Child(pot, fmt::format("PotFood{}", i).c_str(), {-252.0f + 72.0f * i, 0, 0}, {80, 80});
    Picture(piece, kNoPicture);
    piece->SetActive(false);
    potPieces.push_back(piece);
  }
  // Created after the pieces so that it is drawn in front of them and they seem to sit in the pot.
  Picture(Child(pot, "PotFront", {0, -75, 0}, {620, 90}), "Textures/ui/pot_front");
  Object* steam = Child(root, "Steam", {0, 20, 0}, {640, 400});
  steam->AddComponent<PotSteamManager>()->_steamTemplate = [] {
    auto o = Object::Create("Steam");
    o->transform().size = {160, 140};
    o->AddComponent<ui::CanvasGroup>();
    Picture(o.get(), "Textures/ui/steam");
    o->AddComponent<PotSteam>();
    return o;
  };

  // Money and the pot's gauge at the top.
  Object* plate = Child(root, "MoneyPlate", {130, 500, 0}, {320, 80});
  Picture(plate, "Textures/ui/money_plate");
  Object* digits = Child(plate, "MoneyText", {30, 0, 0}, {232, 56});
  auto* layout = digits->AddComponent<ui::HorizontalLayoutGroup>();
  // Keeps the last digit in place while the number grows to the left.
  layout->childAlignment = ui::TextAnchor::kMiddleRight;
  auto* dc = digits->AddComponent<Vesk::DigitsContainerController>();
  // The index is the digit itself: slot 7 holds the picture digit_7.
  for (int d = 0; d < 10; ++d)
    dc->numberSprites[static_cast<size_t>(d)] =
        engine::Sprite::Load(fmt::format("Textures/ui/digit_{}", d));
  dc->digitTemplate = [] {
    auto o = Object::Create("Digit");
    o->transform().size = {40, 56};
    o->AddComponent<ui::Image>()->raycastTarget = false;
    return o;
  };
  digits->AddComponent<MoneyText>();
  Object* gauge = Child(root, "PotGauge", {130, 430, 0}, {340, 56});
  Picture(gauge, "Textures/ui/pot_gauge_frame");
  Object* fill = Child(gauge, "Fill", {22, 0, 0}, {268, 20});
  Picture(fill, "Textures/ui/pot_gauge_fill");
  auto* slider = gauge->AddComponent<ui::Slider>();
  slider->fillRect = fill;
  // The gauge only displays a value; the player must not be able to drag it.
  slider->SetInteractable(false);

  // Balloons drift over everything but the popups and screens.
  Object* balloons = Child(root, "BalloonLayer", {0, 0, 0}, {640, 900});
  balloons->AddComponent<ui::CanvasGroup>();
  auto* physics = balloons->AddComponent<engine::PhysicsLayer>();

  Object* gvmObj = scene.CreateRoot("GuestViewManager");
  auto* gvm = gvmObj->AddComponent<GuestViewManager>();
  gvm->_balloonLayerObj = balloons;
  // Points into the world owned by the physics component on the balloon layer. The seats below get
  // copies of this template, so none of them may be used once that layer is gone.
  gvm->_balloonTemplate = BalloonTemplate(&physics->world());

  Object* coins = Child(root, "CoinFlyManager", {0, 0, 0}, {640, 1136});
  // The same names, in the same order, as GuestDef::SEAT_OBJECT_NAMES, by which the save finds the
  // seats; change both together.
  const char* seatNames[] = {"GuestSeatLeft", "GuestSeatCenter", "GuestSeatRight"};
  Object* seatObjs[3];
  for (int i = 0; i < 3; ++i) {
    Object* seat = Child(seats, seatNames[i], {0, 0, 0}, {170, 262});
    seatObjs[i] = seat;
    // Seats start invisible, without a picture and all at the same spot; this code does not place
    // them.
    seat->AddComponent<ui::CanvasGroup>()->alpha = 0;
    Picture(seat, kNoPicture);
    auto* g = seat->AddComponent<Guest>();
    // The loop index becomes the position, so the enum must count left, centre, right from 0.
    g->_position = static_cast<Guest::Position>(i);
    g->BalloonLayer = balloons;
    g->_balloonTemplate = gvm->_balloonTemplate;
    // One manager per seat, since each has a fixed start, its own seat. All of them send coins to
    // the money plate.
    Object* mgr = Child(coins, fmt::format("CoinFly{}", i).c_str(), {0, 0, 0}, {0, 0});
    auto* cm = mgr->AddComponent<CoinFlyManager>();
    cm->_moveFromObj = seat;
    cm->_moveToObj = plate;
    cm->_coinTemplate = [] {
      auto o = Object::Create("Coin");
      o->transform().size = {64, 64};
      Picture(o.get(), "Textures/ui/coin");
      o->AddComponent<CoinFly>();
      return o;
    };
    g->_coinFlayManagerObj = mgr;
  }
  gvm->_guestSeatLeft = seatObjs[0];
  gvm->_guestSeatCenter = seatObjs[1];
  gvm->_guestSeatRight = seatObjs[2];

  // Conversation windows above the balloons, so a bill can always be touched.
  Object* windows = Child(root, "ConversationLayer", {0, 0, 0}, {640, 1136});
  // The same x values as GUEST_POSITION_X in GuestDef, so each window lines up with its guest; a
  // change there must be repeated here.
  const float xs[] = {-176.0f, 8.4f, 188.3f};
  for (int i = 0; i < 3; ++i) {
    auto* g = seatObjs[i]->GetComponent<Guest>();
    engine::Ref<Guest> ref(g);
    // Turns a Guest method into a touch handler. The handler holds its own copy of the Ref, not
    // the raw pointer, and does nothing when the Ref yields null.
    auto call = [ref](void (Guest::*fn)()) {
      return [ref, fn] {
        if (auto* x = ref.get()) (x->*fn)();
      };
    };
    // The slot number tells the windows apart: 0 advice, 1 welcome, 2 bill, 3 parting words. The
    // names repeat for every seat, so a search by name under this layer cannot tell whose window
    // it finds.
    g->conversationObjects[0] = ConversationWindow(
        windows, "AdviceWindow", xs[i], "Textures/ui/talk_advice", call(&Guest::RemoveObject));
    g->conversationObjects[1] =
        ConversationWindow(windows, "WelcomeWindow", xs[i], "Textures/ui/talk_guest",
                           call(&Guest::RemoveIncomingConversation));
    g->conversationObjects[2] = ConversationWindow(
        windows, "BillWindow", xs[i], "Textures/ui/talk_bill", call(&Guest::RemoveObject));
    g->conversationObjects[3] =
        ConversationWindow(windows, "ExitEventWindow", xs[i], "Textures/ui/talk_guest",
                           call(&Guest::NextPageExitEvent));
  }

  // Lies over the conversation windows, but its picture has touch off, so they can still be
  // touched during a fever.
  Object* fever = Child(root, "FeverLayer", {0, 0, 0}, {640, 1136});
  Picture(fever, "Textures/ui/fever_glow");
  fever->SetActive(false);
  Object* popups = Child(root, "PopupLayer", {0, 0, 0}, {640, 1136});
  Object* tabs = Child(root, "TabCanvasLayer", {0, 0, 0}, {640, 1136});
  Object* backdrop = Child(tabs, "BackgroundCanvas", {0, 0, 0}, {640, 1136});
  backdrop->AddComponent<ui::CanvasGroup>()->alpha = 0;
  Picture(backdrop, "Textures/ui/dim", true);
  // The backdrop takes touches, so it stays inactive until needed; otherwise it could block the
  // stall beneath it.
  backdrop->SetActive(false);
  // Last child of the canvas, so it is in front of everything else there. No pointer is kept to it
  // or to the two roots below; their names are all that identifies them.
  Child(root, "TopCanvas", {0, 0, 0}, {640, 1136});
  scene.CreateRoot("LocalNotification");
  scene.CreateRoot("SceneHolder");

  // From here on the manager receives what was built above. These are plain pointers into the
  // scene, so a new part it needs must be created before this point.
  gm->_moneyTextObj = digits;
  gm->_potObjs = potPieces;
  gm->_popupLayerObj = popups;
  gm->_odenGaugeSlider = slider;
  using Vesk::InterfaceText;
  // The heading is looked up now and stored in the template, so a later change of language does
  // not reach it until the scene is built again.
  gm->_guchiPopupTemplate =
      PopupTemplate<NewGuchi>("NewGuchiPopup", InterfaceText("POPUP_NEW_GUCHI", "NEW GRUMBLE"));
  gm->_guestPopupTemplate =
      PopupTemplate<NewGuest>("NewGuestPopup", InterfaceText("POPUP_NEW_GUEST", "NEW GUEST"));
  gm->_foodPopupTemplate =
      PopupTemplate<NewFood>("NewFoodPopup", InterfaceText("POPUP_NEW_FOOD", "NEW FOOD"));
  gm->_levelupPopupTemplate =
      PopupTemplate<LevelUp>("LevelUpPopup", InterfaceText("POPUP_LEVEL_UP", "REGULAR UP"));
  gm->_helpTemplate = Vesk::Scene::Help::FirstHelp::MakeTemplate();
  gm->_guestViewManagerObj = gvmObj;
  gm->_balloonLayer = balloons;
  gm->_tabCanvasLayerTransform = tabs;
}

// Only stores the builder under its name; no object is created here. The name is also what a
// request for this scene has to use.
void RegisterGameScenes(engine::Engine& eng) {
  eng.RegisterScene("Main", BuildMainScene);
  Vesk::Scene::Ending::UIController::RegisterScene(eng);
}

}  // namespace app
