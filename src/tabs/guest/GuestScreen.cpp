/*
 * Builds the object tree of the guest screen and wires its controllers together. The grid's click
 * passes a guest id to the detail view, whose three lists open the grumble view and the replay
 * layer. Those two are created before the lists, which need pointers to them, and are filled and
 * moved to the front at the end. The detail view, the grumble view and the replay all start
 * hidden.
 */
#include "tabs/guest/GuestScreen.h"

#include "data/master/InterfaceText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/navigation/ScreenLayout.h"
#include "tabs/guest/DetailViewController.h"
#include "tabs/guest/GuchiListController.h"
#include "tabs/guest/GuchiNodeController.h"
#include "tabs/guest/GuchiViewController.h"
#include "tabs/guest/GuestButtonController.h"
#include "tabs/guest/GuestContainerController.h"
#include "tabs/guest/GuestEventReproduction.h"
#include "tabs/guest/GuestLockNodeController.h"
#include "tabs/guest/UIController.h"
#include "widgets/ScrollRectSnap.h"
#include "widgets/TextBoxes.h"

namespace Vesk::Scene::Guest {

using engine::Object;
using namespace layout;

namespace {

constexpr engine::Vec2 kPage = {560, 660};
constexpr engine::Vec2 kCard = {180, 200};
constexpr engine::Vec2 kRow = {480, 84};

// A picture that starts hidden (a badge, or a picture set when known).
engine::ui::Image* Hidden(Object* parent, const std::string& name, engine::Vec3 pos,
                          engine::Vec2 size, const std::string& path) {
  Object* o = Child(parent, name, pos, size);
  auto* img = Picture(o, path);
  o->SetActive(false);
  return img;
}

// The locked button. It stays inert until GuestContainerController finds a save record for the
// guest, and its four extra parts are created hidden for the same reason.
engine::Template GuestButtonTemplate() {
  return [] {
    auto o = Object::Create("GuestButton");
    o->transform().size = kCard;
    Picture(o.get(), "Textures/ui/cell_guest_locked", true);
    auto* b = o->AddComponent<engine::ui::Button>();
    b->SetInteractable(false);
    auto* c = o->AddComponent<GuestButtonController>();
    c->guestImage = Hidden(o.get(), "GuestImage", {0, 0, 0}, kCard, "Textures/none");
    c->levelGauge = Hidden(o.get(), "Gauge", {0, -70, 0}, {168, 48}, "Textures/none");
    c->newBadge =
        &Hidden(o.get(), "New", {-54, 84, 0}, {84, 44}, "Textures/system/mark01")->object();
    c->completeBadge =
        &Hidden(o.get(), "Complete", {62, 72, 0}, {72, 72}, "Textures/system/mark02")->object();
    return o;
  };
}

engine::Template GuestGridTemplate() {
  return [] {
    auto page = Object::Create("GuestGrid");
    page->transform().size = kPage;
    auto* grid = page->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = kCard;
    // Three columns fill the page width exactly: 3 * 180 + 2 * 10 = 560. Three rows take 3 * 200 +
    // 2 * 20 = 640 of the 660 height.
    grid->spacing = {10, 20};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::kFixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::ui::TextAnchor::kMiddleCenter;
    return page;
  };
}

// The blank row. GuchiListController leaves it like this for an uncaught grumble with no other
// guest behind it, so what only a caught one has must start hidden or empty.
engine::Template GuchiNodeTemplate() {
  return [] {
    auto o = Object::Create("GuchiNode");
    o->transform().size = kRow;
    Picture(o.get(), "Textures/ui/guchi_blank", true);
    o->AddComponent<engine::ui::Button>()->SetInteractable(false);
    auto* n = o->AddComponent<GuchiNodeController>();
    n->cellImage = Hidden(o.get(), "Cell", {0, 0, 0}, kRow, "Textures/none");
    n->title = Label(Child(o.get(), "Title", {10, 0, 0}, {320, 60}), "", 26, kInk,
                     engine::ui::TextAnchor::kMiddleLeft);
    n->counter = Child(o.get(), "Counter", {178, 0, 0}, {100, 56});
    n->counter->SetActive(false);
    n->countDigitsContainer = Digits(n->counter, "Digits", {0, 0, 0}, {100, 56});
    // The scale carries over to the digits inside: 100 by 56 shows as 60 by 33.6.
    n->counter->transform().localScale = {0.6f, 0.6f, 1};
    n->newBadge =
        &Hidden(o.get(), "New", {-200, 28, 0}, {84, 44}, "Textures/system/mark01")->object();
    return o;
  };
}

engine::Template GuchiLockNodeTemplate() {
  return [] {
    auto o = Object::Create("GuchiLockNode");
    o->transform().size = kRow;
    // Only a first picture: the list sets the lock picture on this same image, so it must be on
    // the node itself.
    Picture(o.get(), "Textures/chara/ch5_00", true);
    o->AddComponent<engine::ui::Button>();
    auto* n = o->AddComponent<GuestLockNodeController>();
    n->title = Label(Child(o.get(), "Title", {40, 0, 0}, {360, 60}), "", 24, kInk,
                     engine::ui::TextAnchor::kMiddleLeft);
    return o;
  };
}

// A window of the replay: a speech picture with its "Text", faded in by lines.
Object* TalkWindow(Object* parent, const std::string& name, engine::Vec3 pos, engine::Vec2 size,
                   const std::string& picture, const TextBox& box) {
  Object* w = Child(parent, name, pos, size);
  Picture(w, picture);
  // Starts at 0 so that the replay takes the window as not shown and does not fade it out on the
  // first line.
  w->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
  // The replay finds this child by the name "Text"; under another name its lines would silently
  // not appear.
  BoxedLabel(w, "Text", box, kInk);
  return w;
}

}  // namespace

engine::Template MakeScreenTemplate() {
  // Each call builds a new tree and hands it over through root. The raw pointers wired between the
  // controllers point into that tree, so they hold only as long as it lives.
  return [] {
    auto root = ScreenRoot("GuestCanvas", SceneHolder::GameScene::Guest);
    auto* ui = root->AddComponent<UIController>();
    Object* bg = Child(root.get(), "Background", {0, 0, 0}, {640, 1136});
    ui->background = bg;
    Picture(Child(bg, "Panel", {0, -30, 0}, {600, 900}), "Textures/ui/panel");

    ScrollRectSnap* pager = Pager(bg, "Guests", {0, -20, 0}, kPage);
    // Must be on the pager's own object: Start looks for the ScrollRectSnap there and builds
    // nothing without it.
    auto* grid = pager->object().AddComponent<GuestContainerController>();
    grid->guestGridTemplate = GuestGridTemplate();
    grid->guestButtonTemplate = GuestButtonTemplate();
    // Matches the three by three buttons that fit a page; a larger limit would need more rows than
    // kPage has room for.
    grid->gridButtonLimit = 9;
    PagerArrows(pager, -360.0f);

    // The detail view covers the grid, under the title bar.
    Object* detailObj = Child(root.get(), "DetailView", {0, 0, 0}, {640, 1136});
    // Full screen but with alpha 0, so the grid behind is not darkened, unlike behind the grumble
    // view with its 0.6.
    Picture(detailObj, "Textures/ui/dim", true)->color = {1, 1, 1, 0};
    Picture(Child(detailObj, "Panel", {0, -30, 0}, {600, 900}), "Textures/ui/panel");
    auto* detail = detailObj->AddComponent<DetailViewController>();
    detail->guestImage =
        Picture(Child(detailObj, "GuestImage", {-170, 300, 0}, kCard), "Textures/none");
    detail->guestName = Label(Child(detailObj, "Name", {80, 370, 0}, {300, 52}), "", 30, kInk,
                              engine::ui::TextAnchor::kMiddleLeft);
    detail->guestDetail = BoxedLabel(detailObj, "Profile", text_boxes::kProfile, kInk);
    // The pictures stand at x = -230, -142 and -54; a step of 88 leaves 4 between pictures 84
    // wide.
    for (int i = 0; i < 3; ++i)
      detail->foodImages.push_back(Picture(
          Child(detailObj, "Food" + std::to_string(i), {-230.0f + 88.0f * i, 140, 0}, {84, 84}),
          "Textures/none"));
    engine::ui::Button* ending =
        PictureButton(detailObj, "EndingButton", {150, 124, 0}, {220, 84}, "Textures/ui/btn_ending",
                      Call(detail, &DetailViewController::ShowEndingScene));
    detail->endingButton = &ending->object();
    PictureButton(detailObj, "CloseButton", {262, 404, 0}, {80, 80}, "Textures/ui/btn_close",
                  Call(detail, &DetailViewController::CloseDetailView));

    Object* guchiObj = Child(root.get(), "GuchiView", {0, 0, 0}, {640, 1136});
    Object* replayObj = Child(root.get(), "EventCanvas", {0, 0, 0}, {640, 1136});
    // The lists get this object now, though its GuestEventReproduction is added only further down:
    // they look the component up at the click.
    auto* replayGuest = Child(replayObj, "Guest", {0, 0, 0}, {170, 262});
    auto* guchiView = guchiObj->AddComponent<GuchiViewController>();

    // Button, list and view of a tab share the index k, while the tab number is k + 1: k = 0 is
    // tab 1 and fills the LIGHT slot of guchiLists. The buttons stand at x = -190, 0 and 190, with
    // 10 between them.
    for (int k = 0; k < 3; ++k) {
      const int tab = k + 1;
      engine::ui::Button* b =
          PictureButton(detailObj, "Tab" + std::to_string(tab), {-190.0f + 190.0f * k, 40, 0},
                        {180, 72}, "Textures/ui/tab_weight_" + std::to_string(tab),
                        [ref = engine::Ref<DetailViewController>(detail), tab] {
                          if (auto* d = ref.get()) d->OnSwitchTab(tab);
                        });
      // The tab shown is the one that does not answer: it stays bright, the others dim.
      b->colors.disabled = {1, 1, 1, 1};
      b->colors.normal = {0.7f, 0.7f, 0.7f, 1};
      detail->tabButtons.push_back(b);
      // The three lists take the same place, so only one should be active at a time.
      engine::ui::ScrollRect* list =
          VerticalList(detailObj, "List" + std::to_string(tab), {0, -226, 0}, {520, 460}, kRow, 8);
      VerticalListArrows(list);
      // Sits on the list's own object, where Build looks for the ScrollRect. The same object goes
      // into tabViews, so activating a tab's view enables the controller and lets a pending
      // injection build.
      auto* lc = list->object().AddComponent<GuchiListController>();
      lc->guchiNodeTemplate = GuchiNodeTemplate();
      lc->guchiLockNodeTemplate = GuchiLockNodeTemplate();
      lc->guchiView = guchiView;
      lc->guestEventReproduction = replayGuest;
      detail->guchiLists[static_cast<size_t>(k)] = lc;
      detail->tabViews.push_back(&list->object());
    }
    detailObj->SetActive(false);
    ui->_detailView = detailObj;
    // Joins the grid to the detail view without either controller knowing the other. The Ref is
    // checked because the event may be raised after the view is gone.
    grid->onClick.AddListener([ref = engine::Ref<DetailViewController>(detail)](std::int32_t id) {
      if (auto* d = ref.get()) d->ShowDetailView(id);
    });

    ui->titleSlider = TitleBar(root.get(), InterfaceText("GUEST_TITLE", "GUESTS"),
                               Call(ui, &UIController::onClickBackBtn));

    // The grumble view and the replay cover everything, the title bar too.
    guchiObj->SetAsLastSibling();
    // Last of all, so it also covers the grumble view: a click on a grumble with parting words
    // opens both, and the grumble is there once the replay has faded.
    replayObj->SetAsLastSibling();
    Picture(guchiObj, "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    Object* frame = Child(guchiObj, "Frame", {0, 0, 0}, {560, 720});
    Picture(frame, "Textures/ui/popup_frame");
    guchiView->charaTilt = Picture(Child(frame, "Chara", {0, 160, 0}, {170, 262}), "Textures/none");
    guchiView->title = BoxedLabel(frame, "Title", text_boxes::kGrumbleTitle, kInk);
    guchiView->detail = BoxedLabel(frame, "Detail", text_boxes::kGrumbleDetail, kInk);
    PictureButton(frame, "CloseButton", {230, 330, 0}, {80, 80}, "Textures/ui/btn_close",
                  Call(guchiView, &GuchiViewController::Close));
    guchiObj->SetActive(false);
    ui->_guchiView = guchiObj;

    // The replay: a tap anywhere shows the next line.
    Picture(replayObj, "Textures/bg/stall_night", true);
    // The layer's own fades in and out work on this group.
    replayObj->AddComponent<engine::ui::CanvasGroup>();
    Picture(Child(replayObj, "Counter", {0, -376, 0}, {640, 384}), "Textures/bg/stall_counter");
    // The guest was created before the counter, so it is moved in front of it here; the talk
    // windows come later and lie over both.
    replayGuest->SetAsLastSibling();
    Picture(replayGuest, "Textures/none");
    auto* replay = replayGuest->AddComponent<GuestEventReproduction>();
    replay->_eventCanvas = replayObj;
    replay->_guestWindowObj = TalkWindow(replayObj, "GuestWindow", {0, 250, 0}, {520, 190},
                                         "Textures/ui/talk_guest", text_boxes::kReplayGuest);
    replay->_oyajiWindowObj = TalkWindow(replayObj, "OyajiWindow", {0, -290, 0}, {520, 170},
                                         "Textures/ui/talk_oyaji", text_boxes::kReplayKeeper);
    // The button is on the layer itself, so its tap area is the whole screen. Taps during the
    // closing fade still arrive and are dropped by NextPageExitEvent.
    auto* tap = replayObj->AddComponent<engine::ui::Button>();
    // Keeps the full-screen background from changing its look at each tap.
    tap->transition = engine::ui::Selectable::Transition::kNone;
    tap->onClick.AddListener(Call(replay, &GuestEventReproduction::NextPageExitEvent));
    // Hidden until OnClickGuchi activates it as the parent of the replay picture; EndExitEvent
    // hides it again.
    replayObj->SetActive(false);
    return root;
  };
}

}  // namespace Vesk::Scene::Guest
