/*
 * Builds the object trees for the reward button, the dialog it opens, the two popups and the house
 * ad scene. The button is placed under its parent at once, while the dialog and popups are
 * templates, functions that make a fresh tree on each call. The templates travel down a chain: the
 * button holds the dialog's, and the dialog's RewardPopup holds those of both popups. Clicks in
 * the dialog and the ad scene go through Press to a method of the component that runs the tree.
 */
#include "scenes/RewardParts.h"

#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/HouseAdManager.h"
#include "stall/StaticTemplate.h"
#include "stall/reward/FeverGuchiPopup.h"
#include "stall/reward/FeverMoneyPopup.h"
#include "stall/reward/RewardButton.h"
#include "stall/reward/RewardPopup.h"
#include "widgets/Button01.h"
#include "widgets/Layout.h"

namespace app {
namespace {

using engine::Object;
using Vesk::InterfaceText;
namespace ui = engine::ui;

using layout::Child;
using layout::kCream;
using layout::kInk;
using layout::Picture;

// A text filled in later.
ui::Text* Label(Object* o, float size, engine::Color color) {
  return layout::Label(o, "", size, color);
}

// A button whose click calls fn on the component of type C found on the object's root.
template <class C>
ui::Button* Press(Object* button, const char* picture, void (C::*fn)(), C* target) {
  Picture(button, picture, true);
  auto* b = button->AddComponent<ui::Button>();
  button->AddComponent<Button01>();
  // The listener holds a Ref and asks it for the target at each click, so a click does nothing
  // once the Ref gives null.
  b->onClick.AddListener([ref = engine::Ref<C>(target), fn] {
    if (auto* c = ref.get()) (c->*fn)();
  });
  return b;
}

engine::Template FeverMoneyTemplate() {
  return [] {
    auto o = Object::Create("FeverMoneyPopup");
    o->transform().size = {560, 200};
    o->transform().localPosition = {0, 120, 0};
    o->AddComponent<ui::CanvasGroup>();
    Picture(o.get(), "Textures/ui/reward_card");
    Picture(Child(o.get(), "Coin", {-200, 0, 0}, {96, 96}), "Textures/ui/coin");
    Label(Child(o.get(), "Text", {40, 0, 0}, {420, 150}), 28, kInk);
    o->AddComponent<FeverMoneyPopup>();
    return o;
  };
}

engine::Template FeverGuchiTemplate() {
  return [] {
    auto o = Object::Create("FeverGuchiPopup");
    o->transform().size = {640, 1136};
    o->AddComponent<ui::CanvasGroup>();
    Picture(o.get(), "Textures/ui/fever_glow");
    Picture(Child(o.get(), "Title", {0, 240, 0}, {520, 160}), "Textures/ui/fever_title");
    // Title covers y 160 to 320 (240 plus or minus 80) and this box 95 to 165, so they share five
    // units; moving either one changes that overlap.
    Label(Child(o.get(), "Text", {0, 130, 0}, {560, 70}), 30, kCream);
    o->AddComponent<FeverGuchiPopup>();
    return o;
  };
}

engine::Template RewardDialogTemplate() {
  return [] {
    auto o = Object::Create("RewardDialog");
    o->transform().size = {640, 1136};
    o->AddComponent<ui::CanvasGroup>();
    Picture(o.get(), "Textures/ui/dim", true)->color = {1, 1, 1, 0.6f};
    // Added before the frame because Yes and No below need this pointer as their click target.
    auto* popup = o->AddComponent<RewardPopup>();
    popup->_feverMoneyPopupTemplate = FeverMoneyTemplate();
    popup->_feverGuchiPopupTemplate = FeverGuchiTemplate();
    Object* frame = Child(o.get(), "Frame", {0, 0, 0}, {520, 360});
    Picture(frame, "Textures/ui/dialog_frame", true);
    Picture(Child(frame, "Icon", {0, 90, 0}, {110, 110}), "Textures/ui/btn_reward");
    Label(Child(frame, "Text", {0, 0, 0}, {440, 70}), 26, kInk)->text =
        InterfaceText("REWARD_ASK", "Watch a short video for a gift from the stall?");
    // Centres at -120 and 120 with a width of 220 put Yes at -230 to -10 and No at 10 to 230: a
    // gap of 20 between them and 30 to each side of the 520 wide frame.
    Press(Child(frame, "Yes", {-120, -110, 0}, {220, 84}), "Textures/ui/btn_ok",
          &RewardPopup::OnClickRewardYes, popup);
    Press(Child(frame, "No", {120, -110, 0}, {220, 84}), "Textures/ui/btn_cancel",
          &RewardPopup::OnClickRewardNo, popup);
    return o;
  };
}

}  // namespace

RewardButton* BuildRewardButton(Object* parent, Object* popupLayer) {
  // Top left, under the eaves: the one spot the seats and balloons leave free.
  Object* o = Child(parent, "RewardButton", {-226, 452, 0}, {128, 128});
  // Hidden and inert until its schedule shows it.
  o->AddComponent<ui::CanvasGroup>()->alpha = 0;
  Picture(o, "Textures/ui/btn_reward", true);
  o->AddComponent<ui::Button>()->SetEnabled(false);
  auto* caption = Label(Child(o, "Text", {0, -72, 0}, {200, 34}), 20, kCream);
  auto* b = o->AddComponent<RewardButton>();
  b->_popupLayer = popupLayer;
  b->_rewardDialogTemplate = RewardDialogTemplate();
  b->_detailText = caption;
  return b;
}

void RegisterHouseAdScene(engine::Engine& eng, engine::Template systemObject) {
  using Tolva::Ads::HouseAdManager;
  // systemObject is captured by value, since the builder can run after this function has returned
  // and its parameter is gone.
  eng.RegisterScene(HouseAdManager::kSceneName, [systemObject](engine::Scene& scene) {
    scene.CreateRoot("StaticTemplate")->AddComponent<StaticTemplate>()->_template = systemObject;
    Object* canvas = scene.CreateRoot("HouseAdCanvas");
    canvas->transform().size = {640, 1136};
    auto* mgr = canvas->AddComponent<HouseAdManager>();
    Object* dialog = Child(canvas, "Dialog", {0, 0, 0}, {640, 1136});
    Picture(dialog, "Textures/ui/dim", true)->color = {1, 1, 1, 0.7f};
    Object* frame = Child(dialog, "Frame", {0, 0, 0}, {380, 460});
    Picture(frame, "Textures/ads/house_frame", true);
    Label(Child(frame, "Title", {0, 190, 0}, {320, 44}), 24, kCream)->text =
        InterfaceText("HOUSE_AD_TITLE", "From the stall keeper");
    // Shown when the ad cannot load; a tap opens the publisher's page either way.
    Object* local = Child(frame, "LocalBanner", {0, 0, 0}, {300, 250});
    Press(local, "Textures/ads/rect_local", &HouseAdManager::OnClickBanner, mgr);
    // Child makes the button 220 by 84, then the size is overwritten with 80 by 80 through the
    // Button that Press returns. The centre stays at y -190, so it covers -230 to -150, its lower
    // edge on that of the 460 high frame.
    Press(Child(frame, "Close", {0, -190, 0}, {220, 84}), "Textures/ui/btn_close",
          &HouseAdManager::OnClickClosed, mgr)
        ->object()
        .transform()
        .size = {80, 80};
    mgr->_dialog = dialog;
    mgr->_localBanner = local;
  });
}

}  // namespace app
