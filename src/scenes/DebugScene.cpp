/*
 * Builds the debug screen in code and wires its controls to one DebugUIController, and also adds
 * the time-scale button to another screen. The controller is created before the controls because
 * their listeners capture a Ref to it. The controls it must reach later, the dropdown and the log
 * text, are handed over through its fields. Each click passes through a null test on the Ref
 * before it reaches the controller.
 */
#include "scenes/DebugScene.h"

#include <string_view>

#include "debug/DebugButton.h"
#include "debug/DebugUIController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneParts.h"
#include "stall/StaticTemplate.h"

namespace app {
namespace {

using engine::Object;
namespace ui = engine::ui;
using Vesk::Debug::DebugUIController;

const engine::Color kInk = {0.12f, 0.1f, 0.12f, 1};
const engine::Color kPaper = {0.96f, 0.93f, 0.86f, 1};

using parts::Label;
using parts::Node;

// Builds a picture button with its caption as a child node. The caption's box, 520 by 60, is
// smaller than the 560 by 64 button, so the text keeps a margin.
void CommandButton(Object* parent, const char* name, const char* text, float y, const char* picture,
                   std::function<void()> onClick) {
  Object* o = Node(parent, name, 0, y, 560, 64);
  o->AddComponent<ui::Image>()->sprite = engine::Sprite::Load(picture);
  o->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
  // Dark letters on the light amber, light ones on the dark buttons.
  const bool light = std::string_view(picture).ends_with("amber");
  // The colour follows from the end of the picture's path, so a new light picture whose name does
  // not end in "amber" would get light letters.
  Label(Node(o, "Text", 0, 0, 520, 60), text, 24, light ? kInk : kPaper);
}

}  // namespace

void BuildDebugScene(engine::Scene& scene) {
  // Uses the same system object template as the main scene, with the master-data, save and sound
  // managers.
  scene.CreateRoot("StaticTemplate")->AddComponent<StaticTemplate>()->_template =
      SystemObjectTemplate();
  Object* root = scene.CreateRoot("DebugCanvas");
  root->transform().size = {640, 1136};
  root->AddComponent<ui::Image>()->color = kPaper;
  auto* ctl = root->AddComponent<DebugUIController>();
  engine::Ref<DebugUIController> ref(ctl);
  // Turns a controller method into a click listener. Both ref and fn are captured by value because
  // the listener outlives this function's locals.
  auto call = [ref](void (DebugUIController::*fn)()) {
    return [ref, fn] {
      if (auto* c = ref.get()) (c->*fn)();
    };
  };

  Label(Node(root, "Title", 0, 520, 400, 64), "Debug", 40, kInk);
  Object* close = Node(root, "Close", 260, 520, 80, 80);
  close->AddComponent<ui::Image>()->sprite = engine::Sprite::Load("Textures/ui/btn_close");
  close->AddComponent<ui::Button>()->onClick.AddListener(call(&DebugUIController::OnClickClose));

  Object* dd = Node(root, "TargetChara", 0, 440, 560, 60);
  dd->AddComponent<ui::Image>()->color = {1, 1, 1, 1};
  auto* dropdown = dd->AddComponent<ui::Dropdown>();
  dropdown->captionText =
      Label(Node(dd, "Caption", -10, 0, 520, 56), "", 26, kInk, ui::TextAnchor::kMiddleLeft);
  // The raw list index is passed on; turning it into a guest is left to the controller. No options
  // are filled in here either, which is why the controller gets the dropdown below.
  dropdown->onValueChanged.AddListener([ref](int i) {
    if (auto* c = ref.get()) c->SetTargetCharaId(i);
  });
  ctl->targetCharaDropdown = dropdown;

  Object* tog = Node(root, "SolveDependency", 0, 372, 560, 56);
  Object* box = Node(tog, "Box", -256, 0, 44, 44);
  box->AddComponent<ui::Image>()->color = kInk;
  Object* mark = Node(box, "Checkmark", 0, 0, 28, 28);
  auto* markImage = mark->AddComponent<ui::Image>();
  markImage->color = {0.3f, 0.75f, 0.4f, 1};
  // The mark must not take touches itself, as the touch area added to the whole row is there to
  // receive them.
  markImage->raycastTarget = false;
  Label(Node(tog, "Label", 30, 0, 480, 56), "also the guests its ending needs", 24, kInk,
        ui::TextAnchor::kMiddleLeft);
  // Covers the full 560 by 56 row, so touching the label works as well as touching the small box.
  tog->AddComponent<ui::InvisibleTouchArea>();
  auto* toggle = tog->AddComponent<ui::Toggle>();
  toggle->targetGraphic = box->GetComponent<ui::Image>();
  toggle->graphic = markImage;
  // Sets the starting state silently and before the listener is attached, so building the screen
  // does not call SetDependencySwitch.
  toggle->SetIsOnWithoutNotify(false);
  toggle->onValueChanged.AddListener([ref](bool on) {
    if (auto* c = ref.get()) c->SetDependencySwitch(on);
  });

  // One row per command, in the order shown from top to bottom. The name becomes the node's name,
  // the text its caption, and the picture also decides the letter colour in CommandButton.
  const struct {
    const char* name;
    const char* text;
    void (DebugUIController::*fn)();
    const char* picture;
  } buttons[] = {
      {"ReleaseCharacter", "Just before the consultation", &DebugUIController::ReleaseCharacterFlag,
       "Textures/ui/btn_wide_indigo"},
      {"ReleaseAll", "Release everything", &DebugUIController::ReleaseAllFlags,
       "Textures/ui/btn_wide_indigo"},
      {"ReleaseBeforeEnding", "Everything before the last ending",
       &DebugUIController::ReleaseAllFlagsBeforeEnding, "Textures/ui/btn_wide_indigo"},
      {"Dex", "Guest 3 before parting words", &DebugUIController::DexDebugButton,
       "Textures/ui/btn_wide_amber"},
      {"TwoExitEvents", "Two guests before parting words",
       &DebugUIController::TwoExitEventDebugButton, "Textures/ui/btn_wide_amber"},
      {"ThreeExitEvents", "Three guests before parting words",
       &DebugUIController::ThreeExitEventDebugButton, "Textures/ui/btn_wide_amber"},
      {"ThreeEndings", "Three guests before their endings",
       &DebugUIController::ThreeEndingDebugButton, "Textures/ui/btn_wide_amber"},
      {"RemoveAll", "Delete all data and quit", &DebugUIController::RemoveAllUserData,
       "Textures/ui/btn_wide_red"},
  };
  // Rows are 64 high and 72 apart, leaving gaps of 8. The eighth sits at 290 - 7 * 72 = -214 and
  // ends at -246, above the log panel's top edge at -295. A ninth at -286 would reach -318 and
  // overlap the panel.
  float y = 290;
  for (const auto& b : buttons) {
    // The method pointer is copied into the listener, so the local table may go away when the
    // function returns.
    CommandButton(root, b.name, b.text, y, b.picture, call(b.fn));
    y -= 72;
  }

  Object* panel = Node(root, "LogPanel", 0, -420, 600, 250);
  panel->AddComponent<ui::Image>()->color = {1, 1, 1, 0.9f};
  // Starts empty; the controller receives the label so that it can write its messages there.
  ctl->debugLogText =
      Label(Node(panel, "Text", 0, 0, 580, 236), "", 18, kInk, ui::TextAnchor::kUpperLeft);
}

void AddDebugButton(Object* parent) {
  Object* o = Node(parent, "DebugButton", 285, 380, 56, 56);
  auto* image = o->AddComponent<ui::Image>();
  // The component gets both switch pictures and the image to show them on; no picture is assigned
  // to the image here.
  auto* b = o->AddComponent<Vesk::Debug::DebugButton>();
  b->_onImage = engine::Sprite::Load("Textures/ui/switch_on");
  b->_offImage = engine::Sprite::Load("Textures/ui/switch_off");
  b->image = image;
  // As on the debug screen, the listener holds a Ref and does nothing when it yields null.
  engine::Ref<Vesk::Debug::DebugButton> ref(b);
  o->AddComponent<ui::Button>()->onClick.AddListener([ref] {
    if (auto* x = ref.get()) x->Touched();
  });
}

}  // namespace app
