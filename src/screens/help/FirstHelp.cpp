/*
 * Builds the single-page help and handles its OK button. MakeTemplate returns a function that
 * creates a fresh page on each call and ties the button to Close, which plays the sound, runs the
 * first-launch set-up and destroys the page.
 */
#include "screens/help/FirstHelp.h"

#include "data/master/InterfaceText.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/sound/SoundManager.h"

namespace Vesk::Scene::Help {

// The flag is set before anything else, so another call, such as a quick second tap, cannot run
// the first-launch set-up twice.
void FirstHelp::Close() {
  if (closed_) return;
  closed_ = true;
  if (auto* s = SoundManager::Instance()) s->PlaySE(SoundManager::SE::Select);
  SaveData::SaveManager::Instance()->FirstLaunch();
  engine::Destroy(&object());
}

engine::Template FirstHelp::MakeTemplate() {
  return [] {
    auto root = engine::Object::Create("Help");
    root->transform().size = {640, 1136};
    root->AddComponent<engine::ui::CanvasGroup>();
    // A see-through dark layer over the full 640 x 1136 canvas, behind the panel.
    root->AddComponent<engine::ui::Image>()->color = {0.05f, 0.06f, 0.15f, 0.75f};
    auto* help = root->AddComponent<FirstHelp>();
    engine::Object* panel = root->CreateChild("Panel");
    panel->transform().size = {560, 720};
    panel->AddComponent<engine::ui::Image>()->sprite =
        engine::Sprite::Load("Textures/ui/popup_frame");
    engine::Object* text = panel->CreateChild("Text");
    text->transform().size = {460, 480};
    // The box spans 300 to -180 around the panel's centre. The OK button's upper edge is at -270 +
    // 42 = -228, so 48 units stay free between them.
    text->transform().localPosition = {0, 60, 0};
    auto* t = text->AddComponent<engine::ui::Text>();
    t->text = InterfaceText(
        "HELP_TEXT",
        "Welcome to the stall.\n\nThe pot is on and the lantern is lit. Guests sit down when the "
        "pot holds "
        "something they like.\n\nTap their grumbles as they drift up: each one goes on the bill. "
        "When a guest "
        "is done, tap the bill to be paid.\n\nNew foods come in as the money grows. The stall "
        "keeps going while "
        "you are away.");
    t->fontSize = 26;
    t->raycastTarget = false;
    engine::Object* ok = panel->CreateChild("OkButton");
    ok->transform().size = {220, 84};
    ok->transform().localPosition = {0, -270, 0};
    ok->AddComponent<engine::ui::Image>()->sprite = engine::Sprite::Load("Textures/ui/btn_ok");
    // The click reaches the page through a Ref and does nothing once the page is gone.
    ok->AddComponent<engine::ui::Button>()->onClick.AddListener(
        [ref = engine::Ref<FirstHelp>(help)] {
          if (auto* h = ref.get()) h->Close();
        });
    return root;
  };
}

}  // namespace Vesk::Scene::Help
