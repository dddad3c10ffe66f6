/*
 * Builds the share button and the template of the dialog it opens, and keeps the button hidden
 * while something covers the counter. AddShareButton puts the guard, the trigger and the button on
 * one object and gives the trigger the template; a click runs the trigger. In the dialog, save and
 * close go to the modal controller and share goes to the button manager. The guard works out the
 * cover afresh when it wakes, when it starts and in the late phase of each frame.
 */
#include "scenes/ShareDialog.h"

#include <string_view>

#include "data/Utility.h"
#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "scenes/SceneParts.h"
#include "services/share/ScreenshotManager.h"
#include "services/share/ShareTrigger.h"
#include "services/share/SnsButtonManager.h"
#include "services/share/SnsModalController.h"
#include "stall/GameManager.h"
#include "stall/StoreNotice.h"
#include "widgets/Button01.h"

namespace app {
namespace {

using engine::Object;
using Vesk::InterfaceText;
namespace ui = engine::ui;
using namespace Vesk::SnsModal;

const engine::Color kInk = {0.17f, 0.11f, 0.14f, 1};
const engine::Color kCream = {1.0f, 0.95f, 0.84f, 1};

using parts::Label;
using parts::Node;

ui::Button* WideButton(Object* parent, const char* name, const std::string& text, float x, float y,
                       const char* picture) {
  Object* o = Node(parent, name, x, y, 220, 72);
  o->AddComponent<ui::Image>()->sprite = engine::Sprite::Load(picture);
  auto* b = o->AddComponent<ui::Button>();
  o->AddComponent<Button01>();
  // The end of the picture path picks the caption colour: "Textures/ui/btn_wide_amber" gets ink,
  // "Textures/ui/btn_wide_indigo" gets cream. A new light plate with another ending would get
  // cream.
  const bool light = std::string_view(picture).ends_with("amber");
  Label(Node(o, "Text", 0, 0, 200, 64), text, 26, light ? kInk : kCream);
  return b;
}

}  // namespace

engine::Template SnsCanvasTemplate() {
  // Each call builds a new object tree and hands over its root, so two dialogs share no objects.
  return [] {
    auto root = Object::Create("SnsCanvas");
    Object* o = root.get();
    o->transform().size = {640, 1136};
    auto* group = o->AddComponent<ui::CanvasGroup>();
    // The dialog starts without taking input, and nothing in this builder turns it on.
    group->interactable = false;
    auto* dim = o->AddComponent<ui::Image>();
    dim->sprite = engine::Sprite::Load("Textures/ui/dim");
    dim->color = {1, 1, 1, 0.7f};
    // The dim covers the whole 640 x 1136 and takes touches, so one beside the panel does not
    // reach the counter beneath.
    dim->raycastTarget = true;

    // The tall panel at its own proportions (600 x 920), not the short dialog frame stretched.
    Object* frame = Node(o, "Frame", 0, 0, 580, 890);
    frame->AddComponent<ui::Image>()->sprite = engine::Sprite::Load("Textures/ui/panel");
    auto* ctl = o->AddComponent<SnsModalController>();
    ctl->_shotText = Label(Node(frame, "Index", 0, 390, 480, 60), "", 28, kInk);
    Object* shot = Node(frame, "Screenshot", 0, 40, 360, 600);
    ctl->_shotImage = shot->AddComponent<ui::Image>();
    ctl->_shotImage->raycastTarget = false;

    auto* buttons = o->AddComponent<SnsButtonManager>();
    ui::Button* save = WideButton(frame, "SaveButton", InterfaceText("SHARE_SAVE", "Save"), -130,
                                  -360, "Textures/ui/btn_wide_indigo");
    ui::Button* share = WideButton(frame, "SnsShareButton", InterfaceText("SHARE_SHARE", "Share"),
                                   130, -360, "Textures/ui/btn_wide_amber");
    share->SetInteractable(false);  // until the picture is written
    // Inactive as well as disabled: whoever offers sharing has to undo both.
    share->object().SetActive(false);
    buttons->_shareButton = share;

    Object* close = Node(frame, "CloseButton", 250, 410, 80, 80);
    close->AddComponent<ui::Image>()->sprite = engine::Sprite::Load("Textures/ui/btn_close");
    auto* closeButton = close->AddComponent<ui::Button>();

    o->AddComponent<ScreenshotManager>();
    // The listeners hold Refs and look them up at each click, so a click after the component has
    // gone does nothing.
    engine::Ref<SnsModalController> c(ctl);
    engine::Ref<SnsButtonManager> m(buttons);
    save->onClick.AddListener([c] {
      if (auto* x = c.get()) x->OnClickSave();
    });
    closeButton->onClick.AddListener([c] {
      if (auto* x = c.get()) x->OnClickClose();
    });
    share->onClick.AddListener([m] {
      if (auto* x = m.get()) x->OnClickShareButton();
    });
    return root;
  };
}

bool ShareButtonGuard::CounterCovered() const {
  // Counts the active children that are not destroyed. A null layer counts as 0, so it never
  // covers anything; with atRest 0, one active child is enough.
  auto shows = [](const Object* layer, size_t atRest) {
    size_t n = 0;
    for (size_t i = 0; layer && i < layer->childCount(); ++i)
      n += layer->child(i)->activeSelf() && !layer->child(i)->destroyed() ? 1 : 0;
    return n > atRest;
  };
  auto& eng = engine::engine();
  // The screens' layer holds its inactive backdrop at rest.
  if (shows(_tabCanvasLayer, 0) || shows(_popupLayer, 0)) return true;
  // The share dialog and the ad cards hold the back key while they cover the screen.
  if (Vesk::BackKeyClaim::Any()) return true;
  // Found once: both live as long as the counter.
  if (!_gameManager) _gameManager = eng.FindFirst<GameManager>();
  if (!_notice) _notice = eng.FindFirst<StoreNotice>();
  // If a lookup found nothing, that part counts as not covering, and the next call that gets this
  // far searches again.
  if (_gameManager && _gameManager->backKeyMenu()) return true;
  if (_notice && _notice->shown()) return true;
  return eng.GetSceneByName("Ending") != nullptr;
}

void ShareButtonGuard::Awake() {
  // The hook captures this, so its handle is a member and goes with the guard.
  _late = engine::engine().AddScopedFrameHook(engine::Engine::Phase::kLate, [this] { Refresh(); });
  Refresh();
}

void ShareButtonGuard::Start() {
  Refresh();
}

// Hides the button through its canvas group, leaving the object active. Alpha and both touch flags
// change together, so an unseen button cannot be pressed.
void ShareButtonGuard::Refresh() {
  auto* group = object().GetComponent<ui::CanvasGroup>();
  if (!group) return;
  const bool shown = !CounterCovered();
  group->alpha = shown ? 1.0f : 0.0f;
  group->interactable = group->blocksRaycasts = shown;
}

void AddShareButton(Object* parent, Object* tabs, Object* popups) {
  Object* o = Node(parent, "ShareButton", 245, 442, 130, 52);
  // Refresh finds this group on the same object and does nothing without it, so it is added before
  // the guard.
  o->AddComponent<ui::CanvasGroup>();
  auto* guard = o->AddComponent<ShareButtonGuard>();
  // Set only after the guard has been added; until then the null layers count as empty.
  guard->_tabCanvasLayer = tabs;
  guard->_popupLayer = popups;
  o->AddComponent<ui::Image>()->sprite = engine::Sprite::Load("Textures/ui/btn_wide_amber");
  auto* trigger = o->AddComponent<ShareTrigger>();
  trigger->_snsCanvasTemplate = SnsCanvasTemplate();
  auto* b = o->AddComponent<ui::Button>();
  o->AddComponent<Button01>();
  Label(Node(o, "Text", 0, 0, 120, 46), InterfaceText("SHARE_SHARE", "Share"), 22, kInk);
  engine::Ref<ShareTrigger> ref(trigger);
  b->onClick.AddListener([ref] {
    if (auto* t = ref.get()) t->OnClickShare();
  });
}

}  // namespace app
