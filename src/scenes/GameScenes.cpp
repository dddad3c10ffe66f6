#include "scenes/GameScenes.h"

#include <fmt/format.h>

#include "data/GameDef.h"
#include "data/GuestDef.h"
#include "data/master/InterfaceText.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsLayer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/notification/LocalNotification.h"
#include "platform/sound/SoundManager.h"
#include "scenes/DebugScene.h"
#include "scenes/RewardParts.h"
#include "scenes/ServiceWiring.h"
#include "scenes/ShareDialog.h"
#include "scenes/TitleScenes.h"
#include "screens/IntentManager.h"
#include "screens/ending/UIController.h"
#include "screens/help/HelpScreen.h"
#include "screens/navigation/BackKeyMenu.h"
#include "screens/navigation/SceneHolder.h"
#include "screens/navigation/TabCanvasSwitter.h"
#include "services/ads/AppsFlayerInit.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigAd.h"
#include "services/ads/RemoteConfigManager.h"
#include "services/ads/RemoteConfigService.h"
#include "stall/Balloon.h"
#include "stall/CoinFlyManager.h"
#include "stall/GameManager.h"
#include "stall/GameModel.h"
#include "stall/Guest.h"
#include "stall/GuestViewManager.h"
#include "stall/MoneyText.h"
#include "stall/PotSteamManager.h"
#include "stall/StaticTemplate.h"
#include "stall/StoreNotice.h"
#include "stall/popups/LevelUp.h"
#include "stall/popups/NewFood.h"
#include "stall/popups/NewGuchi.h"
#include "stall/popups/NewGuest.h"
#include "stall/popups/Popup.h"
#include "stall/popups/WelcomeBack.h"
#include "tabs/diary/DiaryScreen.h"
#include "tabs/food/FoodScreen.h"
#include "tabs/guest/GuestScreen.h"
#include "tabs/purchase/PurchaseScreen.h"
#include "tabs/setting/SettingScreen.h"
#include "widgets/Button01.h"
#include "widgets/DigitsContainerController.h"
#include "widgets/Layout.h"
#include "widgets/TextBoxes.h"

namespace app {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

using layout::Child;
using layout::kCream;
using layout::kInk;
using layout::Picture;
// A path with no asset: the image shows nothing until the game sets one.
constexpr const char* kNoPicture = "Textures/none";

// A text filled in later.
ui::Text* Label(Object* o, float size, engine::Color color,
                ui::TextAnchor align = ui::TextAnchor::kMiddleCenter) {
  return layout::Label(o, "", size, color, align);
}

// The notice of a damaged save, at the top of the screen; a touch closes it.
void StoreNoticeOn(Object* parent) {
  Object* o = Child(parent, "StoreNotice", {0, 0, 0}, {640, 1136});
  o->AddComponent<ui::Canvas>()->sortingOrder = 100;  // above the help and the tab screens
  auto* notice = o->AddComponent<StoreNotice>();
  Object* panel = Child(o, "Panel", {0, 420, 0}, {600, 220});
  Picture(panel, "Textures/ui/dim", true);
  panel->AddComponent<ui::Button>()->onClick.AddListener([notice] { notice->Hide(); });
  Object* text = Child(panel, "Text", {0, 0, 0}, {570, 200});
  Label(text, 20, kCream);
  panel->SetActive(false);
  notice->_panelObj = panel;
  notice->_textObj = text;
}

// How a conversation window's two bubbles are drawn: their pictures' sizes
// and scale, and the boxes of their texts.
struct Bubbles {
  const char* guestPicture;
  Vec2 guestSize;
  const TextBox& guestText;
  Vec2 keeperSize;
  const TextBox& keeperText;
  float scale;
  bool wide;  // centred on the screen rather than over the seat
};

// A conversation window: the guest's bubble above, the keeper's below; the
// whole window is the control that answers a touch.
Object* ConversationWindow(Object* parent, const char* name, float x, const Bubbles& b,
                           std::function<void()> onTouch) {
  Object* w = Child(parent, name, {x, 0, 0}, {200, 560});
  w->AddComponent<ui::CanvasGroup>()->alpha = 0;
  auto* touch = w->AddComponent<ui::InvisibleTouchArea>();
  touch->raycastTarget = true;
  w->AddComponent<ui::Button>()->onClick.AddListener(std::move(onTouch));
  // A wide window stands alone on the counter: its bubbles are centred on
  // the screen, whichever seat speaks.
  const float dx = b.wide ? -x : 0;
  // Low enough to clear the lanterns, high enough to clear the tallest head;
  // a wide bubble spans the lanterns, and its lower edge stays as high.
  Object* g = Child(w, "GuestWindow", {dx, b.wide ? 190.0f : 150.0f, 0}, b.guestSize);
  g->transform().localScale = {b.scale, b.scale, 1};
  g->AddComponent<ui::CanvasGroup>();
  Picture(g, b.guestPicture);
  BoxedLabel(g, "Text", b.guestText, kInk);
  Object* k = Child(w, "OyajiWindow", {dx, -250, 0}, b.keeperSize);
  k->transform().localScale = {b.scale, b.scale, 1};
  k->AddComponent<ui::CanvasGroup>();
  Picture(k, "Textures/ui/talk_oyaji");
  BoxedLabel(k, "Text", b.keeperText, kInk);
  w->SetActive(false);
  return w;
}

engine::Template BalloonTemplate(engine::PhysicsWorld* world) {
  return [world] {
    auto o = Object::Create("Balloon");
    o->transform().size = {224, 128};
    auto* b = o->AddComponent<Balloon>();
    b->group = o->AddComponent<ui::CanvasGroup>();
    b->image = Picture(o.get(), "Textures/balloon/balloon00");
    if (world) {
      engine::Rigidbody2D::Settings s;
      // Heavy and damped, so the pushes of 10000 move a balloon about 30
      // units a second, slow enough to read and to touch.
      s.mass = 3.0f;
      s.linearDamping = 1.8f;
      s.colliderSize = {128, 64};
      b->body = o->AddComponent<engine::Rigidbody2D>(*world, s);
    }
    b->text = Label(Child(o.get(), "Text", {0, 8, 0}, {172, 70}), 19, kInk);
    b->zone = Child(o.get(), "Zone", {0, 0, 0}, {224, 128});
    b->zone->AddComponent<ui::InvisibleTouchArea>();
    return o;
  };
}

// A popup's title ribbon; its banner animation moves it.
Object* Ribbon(Object* parent, Vec3 pos, const std::string& heading) {
  Object* title = Child(parent, "Title", pos, {480, 96});
  Picture(title, "Textures/ui/popup_title");
  title->AddComponent<Popup>();
  Label(Child(title, "Text", {0, 4, 0}, {440, 70}), 34, kCream)->text = heading;
  return title;
}

// The card after an absence: a dialog with one line per thing missed and
// a way to restock the pot when it ran dry.
engine::Template WelcomeBackTemplate() {
  return [] {
    auto o = Object::Create("WelcomeBackPopup");
    o->transform().size = {640, 1136};
    o->AddComponent<ui::CanvasGroup>();
    Picture(o.get(), "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    Object* frame = Child(o.get(), "Frame", {0, 0, 0}, {520, 460});
    Picture(frame, "Textures/ui/card_frame", true);
    auto* p = o->AddComponent<WelcomeBack>();
    auto line = [frame](const char* name, float y) {
      Object* l = &BoxedLabel(frame, name, text_boxes::kWelcomeBackLine, kInk)->object();
      l->transform().localPosition.y = y;
      return l;
    };
    p->_awayObj = &BoxedLabel(frame, "Away", text_boxes::kWelcomeBackAway, kInk)->object();
    p->_guestsObj = line("Guests", 76);
    p->_balloonsObj = line("Balloons", 16);
    p->_potObj = line("Pot", -44);
    p->_restockButtonObj = Child(frame, "Restock", {0, -150, 0}, {280, 88});
    Picture(p->_restockButtonObj, "Textures/ui/btn_wide_amber", true);
    p->_restockButtonObj->AddComponent<ui::Button>();
    p->_restockButtonObj->AddComponent<Button01>();
    const auto* restock =
        Vesk::Json::JsonManager::Instance()->System().Find("WELCOME_BACK_RESTOCK");
    Label(Child(p->_restockButtonObj, "Text", {0, 4, 0}, {250, 60}), 26, kInk)->text =
        restock ? *restock : "";
    const auto* title = Vesk::Json::JsonManager::Instance()->System().Find("WELCOME_BACK_TITLE");
    p->_popupTitleObj = Ribbon(frame, {0, 236, 0}, title ? *title : "");
    p->_closeButtonObj = Child(frame, "Close", {226, 206, 0}, {80, 80});
    Picture(p->_closeButtonObj, "Textures/ui/btn_close", true);
    p->_closeButtonObj->AddComponent<ui::Button>();
    p->_closeButtonObj->AddComponent<Button01>();
    return o;
  };
}

// The four event popups share one frame.
template <class P>
engine::Template PopupTemplate(const char* name, std::string heading) {
  return [name, heading = std::move(heading)] {
    auto o = Object::Create(name);
    o->transform().size = {640, 1136};
    o->AddComponent<ui::CanvasGroup>();
    Picture(o.get(), "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    Object* frame = Child(o.get(), "Frame", {0, 0, 0}, {560, 720});
    Picture(frame, "Textures/ui/popup_frame", true);
    auto* p = o->AddComponent<P>();
    p->_guestObj = Child(frame, "Picture", {0, 120, 0}, {170, 260});
    Picture(p->_guestObj, kNoPicture);
    if constexpr (std::is_same_v<P, NewGuchi>) {
      p->_titleFrameObj = Child(frame, "TitleFrame", {0, -60, 0}, {480, 84});
      Picture(p->_titleFrameObj, "Textures/balloon/textindex00");
      // In the frame's light field (x 78..468), clear of the topic's disc.
      p->_titleObj =
          &BoxedLabel(p->_titleFrameObj, "Text", text_boxes::kPopupTitle, kInk)->object();
    } else {
      p->_nameObj = &BoxedLabel(frame, "Name", text_boxes::kPopupName, kInk)->object();
    }
    p->_detailObj = &BoxedLabel(frame, "Detail", text_boxes::kPopupDetail, kInk)->object();
    // The ribbon after the picture, so it slides in over it.
    p->_popupTitleObj = Ribbon(frame, {0, 330, 0}, heading);
    p->_closeButtonObj = Child(frame, "Close", {230, 330, 0}, {80, 80});
    Picture(p->_closeButtonObj, "Textures/ui/btn_close", true);
    p->_closeButtonObj->template AddComponent<ui::Button>();
    p->_closeButtonObj->template AddComponent<Button01>();
    return o;
  };
}

// The tab buttons in the strip under the counter.
std::vector<TabCanvasSwitter*> TabBar(Object* root, engine::Template help) {
  std::vector<TabCanvasSwitter*> switters;
  // Clear of the bottom banner (50 units high).
  Object* bar = Child(root, "TabBar", {0, -472, 0}, {640, 96});
  struct Tab {
    const char* name;
    const char* picture;
    engine::Template screen;
  };
  const Tab list[] = {
      {"PurchaseTab", "Textures/ui/tab_purchase", Vesk::Scene::Purchase::MakeScreenTemplate()},
      {"GuestTab", "Textures/ui/tab_guests", Vesk::Scene::Guest::MakeScreenTemplate()},
      {"DiaryTab", "Textures/ui/tab_diary", Vesk::Scene::Diary::MakeScreenTemplate()},
      {"FoodTab", "Textures/ui/tab_foods", Vesk::Scene::Food::MakeScreenTemplate()},
      {"SettingTab", "Textures/ui/tab_settings", Vesk::Scene::Setting::MakeScreenTemplate(help)},
  };
  for (int i = 0; i < 5; ++i) {
    const Tab& t = list[i];
    Object* b = Child(bar, t.name, {-248.0f + 124.0f * static_cast<float>(i), 0, 0}, {92, 92});
    Picture(b, t.picture, true);
    auto* button = b->AddComponent<ui::Button>();
    b->AddComponent<Button01>();
    auto* sw = b->AddComponent<TabCanvasSwitter>();
    sw->_canvasTemplate = t.screen;
    switters.push_back(sw);
    if (!t.screen) {
      button->SetInteractable(false);
      continue;
    }
    button->onClick.AddListener([ref = engine::Ref<TabCanvasSwitter>(sw)] {
      if (auto* s = ref.get()) s->OnLoadTemplate();
    });
  }
  return switters;
}

}  // namespace

engine::Template BackKeyMenuTemplate() {
  return [] {
    auto o = Object::Create("BackKeyMenu");
    o->transform().size = {640, 1136};
    Picture(o.get(), "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    Object* frame = Child(o.get(), "Frame", {0, 0, 0}, {520, 360});
    Picture(frame, "Textures/ui/dialog_frame", true);
    auto* m = o->AddComponent<BackKeyMenu>();
    m->_text = Label(Child(frame, "Text", {0, 60, 0}, {440, 160}), 30, kInk);
    auto button = [&](const char* name, float x, const char* picture) {
      Object* b = Child(frame, name, {x, -100, 0}, {220, 84});
      Picture(b, picture, true);
      b->AddComponent<Button01>();
      return b->AddComponent<ui::Button>();
    };
    m->_yes = button("YesButton", -118, "Textures/ui/btn_ok");
    m->_no = button("NoButton", 118, "Textures/ui/btn_cancel");
    return o;
  };
}

engine::Template SystemObjectTemplate() {
  return [] {
    auto o = Object::Create("System");
    o->AddComponent<Vesk::Json::JsonManager>();
    o->AddComponent<Vesk::SaveData::SaveManager>();
    o->AddComponent<SoundManager>();
    o->AddComponent<Vesk::GameModel>();
    o->AddComponent<Vesk::IntentManager>();
    // The services before their clients: a client finds them when it wakes.
    o->AddComponent<ads::LocalAdNetwork>();
    o->AddComponent<ads::RemoteConfigService>();
    o->AddComponent<Vesk::Ads::RemoteConfigAd>();
    o->AddComponent<Tolva::Ads::RemoteConfigManager>();
    o->AddComponent<GoogleAdsMob>();
    o->AddComponent<AppsFlayerInit>();
    return o;
  };
}

namespace {

// What the main scene's steps hand on to the later ones.
struct MainParts {
  explicit MainParts(engine::Scene& s) : scene(s) {}
  engine::Scene& scene;
  GameManager* gm = nullptr;
  Object* root = nullptr;   // the main canvas
  Object* seats = nullptr;  // the guest layer
  std::vector<Object*> potPieces;
  Object* plate = nullptr;
  Object* digits = nullptr;
  ui::Slider* slider = nullptr;
  Object* balloons = nullptr;
  Object* gvmObj = nullptr;
  GuestViewManager* gvm = nullptr;
  Object* seatObjs[GameDef::SEAT_NUM] = {};
  engine::Template help;
  Object* popups = nullptr;
  Object* tabs = nullptr;
  Object* top = nullptr;
};

// The system object, the game manager and the main canvas with its background.
void AddRoots(MainParts& m) {
  m.scene.CreateRoot("StaticTemplate")->AddComponent<StaticTemplate>()->_template =
      SystemObjectTemplate();
  // The counter uses its required services unchecked: they are checked once, here.
  AddServiceWiring(m.scene, GameSceneServices());
  // Created before the seats: its creation step sets the debug speed that
  // each guest reads when it is created.
  Object* gmObj = m.scene.CreateRoot("GameManager");
  m.gm = gmObj->AddComponent<GameManager>();

  m.root = m.scene.CreateRoot("MainCanvas");
  m.root->transform().size = {640, 1136};
  Picture(Child(m.root, "Background", {0, 0, 0}, {640, 1136}), "Textures/bg/stall_night");
}

// Seats, the counter in front of them, then the pot and its steam.
void AddCounter(MainParts& m) {
  Object* root = m.root;
  m.seats = Child(root, "GuestLayer", {0, 0, 0}, {640, 1136});
  Object* counter = Child(root, "Counter", {0, -376, 0}, {640, 384});
  Picture(counter, "Textures/bg/stall_counter");
  Object* pot = Child(root, "Pot", {0, -330, 0}, {620, 240});
  Picture(pot, "Textures/ui/pot");
  for (int i = 0; i < 8; ++i) {
    Object* piece =
        Child(pot, fmt::format("PotFood{}", i).c_str(), {-252.0f + 72.0f * i, 0, 0}, {80, 80});
    Picture(piece, kNoPicture);
    piece->SetActive(false);
    m.potPieces.push_back(piece);
  }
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
}

// Money and the pot's gauge at the top.
void AddMoneyAndGauge(MainParts& m) {
  Object* root = m.root;
  m.plate = Child(root, "MoneyPlate", {130, 500, 0}, {320, 80});
  Picture(m.plate, "Textures/ui/money_plate");
  // The digits stand inside the plate's dark field (x 74..306, y 12..62 of the picture).
  m.digits = Child(m.plate, "MoneyText", {30, 3, 0}, {224, 44});
  auto* layout = m.digits->AddComponent<ui::HorizontalLayoutGroup>();
  layout->childAlignment = ui::TextAnchor::kMiddleRight;
  auto* dc = m.digits->AddComponent<Vesk::DigitsContainerController>();
  for (int d = 0; d < 10; ++d)
    dc->numberSprites[static_cast<size_t>(d)] =
        engine::Sprite::Load(fmt::format("Textures/ui/digit_{}", d));
  dc->digitTemplate = [] {
    auto o = Object::Create("Digit");
    o->transform().size = {31, 43};
    o->AddComponent<ui::Image>()->raycastTarget = false;
    return o;
  };
  m.digits->AddComponent<MoneyText>();
  // The gauge left of the money, clear of the noren's crest; the fill grows
  // inside the frame's track only, never over the frame's pot.
  Object* gauge = Child(root, "PotGauge", {-172, 500, 0}, {340, 56});
  gauge->transform().localScale = {0.8f, 0.8f, 1};
  Picture(gauge, "Textures/ui/pot_gauge_frame");
  Object* track = Child(gauge, "FillArea", {22, 3, 0}, {268, 20});
  Object* fill = Child(track, "Fill", {0, 0, 0}, {268, 20});
  Picture(fill, "Textures/ui/pot_gauge_fill");
  m.slider = gauge->AddComponent<ui::Slider>();
  m.slider->fillRect = fill;
  m.slider->SetInteractable(false);
}

engine::Template CoinTemplate() {
  return [] {
    auto o = Object::Create("Coin");
    o->transform().size = {64, 64};
    Picture(o.get(), "Textures/ui/coin");
    o->AddComponent<CoinFly>();
    return o;
  };
}

// The balloon layer, the seat manager, and the guests with their coins.
void AddBalloonsAndSeats(MainParts& m) {
  // Balloons drift over everything but the popups and screens.
  m.balloons = Child(m.root, "BalloonLayer", {0, 0, 0}, {640, 900});
  m.balloons->AddComponent<ui::CanvasGroup>();
  auto* physics = m.balloons->AddComponent<engine::PhysicsLayer>();

  m.gvmObj = m.scene.CreateRoot("GuestViewManager");
  m.gvm = m.gvmObj->AddComponent<GuestViewManager>();
  m.gvm->_balloonLayerObj = m.balloons;
  m.gvm->_balloonTemplate = BalloonTemplate(&physics->world());

  Object* coins = Child(m.root, "CoinFlyManager", {0, 0, 0}, {640, 1136});
  // The reward's coin flies from the middle of the counter.
  auto* rewardCoin = coins->AddComponent<CoinFlyManager>();
  rewardCoin->_moveToObj = m.plate;
  rewardCoin->_coinTemplate = CoinTemplate();
  for (int i = 0; i < GameDef::SEAT_NUM; ++i) {
    Object* seat = Child(m.seats, GuestDef::GuestDef::SEAT_OBJECT_NAMES[i], {0, 0, 0}, {170, 262});
    m.seatObjs[i] = seat;
    seat->AddComponent<ui::CanvasGroup>()->alpha = 0;
    Picture(seat, kNoPicture);
    auto* g = seat->AddComponent<Guest>();
    g->_position = static_cast<Guest::Position>(i);
    g->BalloonLayer = m.balloons;
    g->_balloonTemplate = m.gvm->_balloonTemplate;
    Object* mgr = Child(coins, fmt::format("CoinFly{}", i).c_str(), {0, 0, 0}, {0, 0});
    auto* cm = mgr->AddComponent<CoinFlyManager>();
    cm->_moveFromObj = seat;
    cm->_moveToObj = m.plate;
    cm->_coinTemplate = CoinTemplate();
    g->_coinFlayManagerObj = mgr;
  }
  m.gvm->_guestSeatLeft = m.seatObjs[0];
  m.gvm->_guestSeatCenter = m.seatObjs[1];
  m.gvm->_guestSeatRight = m.seatObjs[2];
}

// Conversation windows above the balloons, so a bill can always be touched.
void AddConversationWindows(MainParts& m) {
  Object* windows = Child(m.root, "ConversationLayer", {0, 0, 0}, {640, 1136});
  const auto& xs = GuestDef::GuestDef::GUEST_POSITION_X;
  for (int i = 0; i < GameDef::SEAT_NUM; ++i) {
    auto* g = m.seatObjs[i]->GetComponent<Guest>();
    engine::Ref<Guest> ref(g);
    auto call = [ref](void (Guest::*fn)()) {
      return [ref, fn] {
        if (auto* x = ref.get()) (x->*fn)();
      };
    };
    namespace tb = text_boxes;
    constexpr Vec2 kKeeper = {260, 112}, kWideKeeper = {520, 150};
    g->conversation(Guest::Conversation::Advice) =
        ConversationWindow(windows, "AdviceWindow", xs[i],
                           {"Textures/ui/talk_advice",
                            {520, 200},
                            tb::kAdviceGuest,
                            kWideKeeper,
                            tb::kAdviceKeeper,
                            1,
                            true},
                           call(&Guest::RemoveObject));
    g->conversation(Guest::Conversation::Welcome) =
        ConversationWindow(windows, "WelcomeWindow", xs[i],
                           {"Textures/ui/talk_guest",
                            {260, 144},
                            tb::kGreeting,
                            kKeeper,
                            tb::kWelcomeKeeper,
                            0.72f,
                            false},
                           call(&Guest::RemoveIncomingConversation));
    g->conversation(Guest::Conversation::Bill) = ConversationWindow(windows, "BillWindow", xs[i],
                                                                    {"Textures/ui/talk_bill",
                                                                     {260, 170},
                                                                     tb::kFarewell,
                                                                     kKeeper,
                                                                     tb::kBillKeeper,
                                                                     0.72f,
                                                                     false},
                                                                    call(&Guest::RemoveObject));
    g->conversation(Guest::Conversation::ExitEvent) =
        ConversationWindow(windows, "ExitEventWindow", xs[i],
                           {"Textures/ui/talk_guest",
                            {520, 170},
                            tb::kPartingGuest,
                            kWideKeeper,
                            tb::kPartingKeeper,
                            1,
                            true},
                           call(&Guest::NextPageExitEvent));
  }
}

// The tab bar and the layers over the counter, bottom first: the reward,
// the fever, the popups, the tab screens and the top canvas; then the
// notification and scene holder roots.
void AddLayers(MainParts& m) {
  Object* root = m.root;
  // Under the popups and screens, over the balloons.
  m.help = Vesk::Scene::Help::MakeHelpTemplate();
  const std::vector<TabCanvasSwitter*> switters = TabBar(root, m.help);

  Object* reward = Child(root, "RewardLayer", {0, 0, 0}, {640, 1136});
  // Active and empty: the reward finds it by name and puts its incentive in it.
  Child(root, "FeverLayer", {0, 0, 0}, {640, 1136});
  m.popups = Child(root, "PopupLayer", {0, 0, 0}, {640, 1136});
  m.gm->_rewardButtonTemplate = BuildRewardButton(reward, m.popups);
  m.tabs = Child(root, "TabCanvasLayer", {0, 0, 0}, {640, 1136});
  Object* backdrop = Child(m.tabs, "BackgroundCanvas", {0, 0, 0}, {640, 1136});
  backdrop->AddComponent<ui::CanvasGroup>()->alpha = 0;
  // A flat night shade: the counter stays faintly visible behind a screen.
  backdrop->AddComponent<ui::Image>()->color = {0.04f, 0.05f, 0.12f, 0.82f};
  backdrop->SetActive(false);
  m.top = Child(root, "TopCanvas", {0, 0, 0}, {640, 1136});
  StoreNoticeOn(m.top);
  AddShareButton(m.top, m.tabs, m.popups);
  AddDebugButton(m.top);
  m.gm->_localNotification =
      m.scene.CreateRoot("LocalNotification")->AddComponent<LocalNotification>();
  m.scene.CreateRoot("SceneHolder")->AddComponent<SceneHolder>();
  for (TabCanvasSwitter* sw : switters) sw->_tabCanvasObj = m.tabs;
}

// Hands the game manager what it drives and the templates it instantiates.
void WireGameManager(const MainParts& m) {
  GameManager* gm = m.gm;
  gm->_moneyTextObj = m.digits;
  gm->_potObjs = m.potPieces;
  gm->_popupLayerObj = m.popups;
  gm->_odenGaugeSlider = m.slider;
  using Vesk::InterfaceText;
  gm->_guchiPopupTemplate =
      PopupTemplate<NewGuchi>("NewGuchiPopup", InterfaceText("POPUP_NEW_GUCHI", "NEW GRUMBLE"));
  gm->_guestPopupTemplate =
      PopupTemplate<NewGuest>("NewGuestPopup", InterfaceText("POPUP_NEW_GUEST", "NEW GUEST"));
  gm->_foodPopupTemplate =
      PopupTemplate<NewFood>("NewFoodPopup", InterfaceText("POPUP_NEW_FOOD", "NEW FOOD"));
  gm->_levelupPopupTemplate =
      PopupTemplate<LevelUp>("LevelUpPopup", InterfaceText("POPUP_LEVEL_UP", "REGULAR UP"));
  gm->_helpTemplate = m.help;
  gm->_backKeyMenuTemplate = BackKeyMenuTemplate();
  gm->_welcomeBackTemplate = WelcomeBackTemplate();
  gm->_guestViewManagerObj = m.gvmObj;
  gm->_balloonLayer = m.balloons;
  gm->_tabCanvasLayerTransform = m.tabs;
  gm->_topCanvas = m.top;
}

// The diary tab's badge: lit while a caught diary grumble is unread.
void AddDiaryBadge(const MainParts& m) {
  if (Object* diaryTab = m.root->Find("TabBar/DiaryTab")) {
    Object* badge = Child(diaryTab, "NewImage", {40, 40, 0}, {44, 44});
    Picture(badge, "Textures/system/mark03");
    badge->AddComponent<ui::CanvasGroup>()->alpha = 0;
    m.gm->_oyajiDiaryNewImage = badge;
  }
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  MainParts m(scene);
  AddRoots(m);
  AddCounter(m);
  AddMoneyAndGauge(m);
  AddBalloonsAndSeats(m);
  AddConversationWindows(m);
  AddLayers(m);
  WireGameManager(m);
  AddDiaryBadge(m);
}

void RegisterGameScenes(engine::Engine& eng) {
  eng.RegisterScene("Main", BuildMainScene);
  RegisterHouseAdScene(eng, SystemObjectTemplate());
  Vesk::Scene::Ending::UIController::RegisterScene(eng);
  RegisterTitleScenes(eng);
}

}  // namespace app
