#include "screens/ending/UIController.h"

#include "data/Utility.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/IntentManager.h"
#include "services/sound/SoundManager.h"
#include "widgets/CanvasFader.h"

namespace Vesk::Scene::Ending {

void UIController::ShowEnding(std::shared_ptr<Intent> intent) {
  if (auto* mail = IntentManager::Instance()) mail->SetIntent(SCENE_NAME, intent);
  engine::engine().LoadSceneAsync(SCENE_NAME, engine::LoadSceneMode::kAdditive);
}

namespace {
engine::Object* Label(engine::Object* parent, const char* name, engine::Vec3 pos, engine::Vec2 size,
                      float fontSize) {
  engine::Object* o = parent->CreateChild(name);
  o->transform().localPosition = pos;
  o->transform().size = size;
  auto* t = o->AddComponent<engine::ui::Text>();
  t->fontSize = fontSize;
  t->color = {0.98f, 0.95f, 0.86f, 1};
  t->alignment = engine::ui::TextAnchor::kMiddleCenter;
  t->raycastTarget = false;
  o->SetActive(false);
  return o;
}
}  // namespace

void UIController::RegisterScene(engine::Engine& eng) {
  eng.RegisterScene(SCENE_NAME, [](engine::Scene& scene) {
    engine::Object* root = scene.CreateRoot("EndingCanvas");
    root->transform().size = {640, 1136};
    root->AddComponent<engine::ui::CanvasGroup>();
    auto* ui = root->AddComponent<UIController>();

    ui->background = root->CreateChild("Background");
    ui->background->transform().size = {640, 1136};
    ui->background->AddComponent<engine::ui::Image>()->color = {0.08f, 0.08f, 0.16f, 1};

    ui->messageBeforeStill = Label(root, "MessageBeforeStill", {0, 330, 0}, {560, 360}, 26);
    engine::Object* frame = root->CreateChild("StillFrame");
    frame->transform().size = {544, 328};
    frame->transform().localPosition = {0, 0, 0};
    ui->stillImage = frame->CreateChild("Still");
    ui->stillImage->transform().size = {544, 328};
    ui->stillImage->AddComponent<engine::ui::Image>()->raycastTarget = false;
    ui->messageAfterStill = Label(root, "MessageAfterStill", {0, -340, 0}, {560, 360}, 26);

    // The whole screen is the return button.
    engine::Object* ret = root->CreateChild("ReturnButton");
    ret->transform().size = {640, 1136};
    auto* img = ret->AddComponent<engine::ui::Image>();
    img->color = {0, 0, 0, 0};
    auto* button = ret->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([ref = engine::Ref<UIController>(ui)] {
      if (auto* u = ref.get()) u->Leave();
    });
  });
}

void UIController::Start() {
  auto* mail = IntentManager::Instance();
  std::any a = mail ? mail->GetIntent(SCENE_NAME) : std::any{};
  if (auto* p = std::any_cast<std::shared_ptr<Intent>>(&a)) _intent = *p;
  if (!_intent) {
    engine::Log::Error("NO INTENT RECEIVED.");
    return;
  }
  auto setPicture = [](engine::Object* o, const engine::Sprite& s) {
    if (!o || s.empty()) return;
    auto* img = o->GetComponent<engine::ui::Image>();
    img->sprite = s;
    img->color = {1, 1, 1, 1};
    img->SetNativeSize();
  };
  setPicture(background, _intent->Background);
  setPicture(stillImage, _intent->StillImage);
  auto setText = [](engine::Object* o, const std::string& s) {
    if (!o || s.empty()) return;
    o->GetComponent<engine::ui::Text>()->text = s;
    o->SetActive(true);
  };
  setText(messageBeforeStill, _intent->MessageBeforeStill);
  setText(messageAfterStill, _intent->MessageAfterStill);
  CanvasFader::Begin(&object(), false, _intent->EnableFadeIn ? 1.0f : 0.0f, false);
  if (auto* s = SoundManager::Instance()) s->PlayBGM(_intent->BgmId);
}

void UIController::Update() {
  if (Utility::IsDownBackKey()) Leave();
}

void UIController::Leave() {
  if (left_) return;
  left_ = true;
  if (auto* s = SoundManager::Instance()) s->PlaySE(SoundManager::SE::Select);
  auto intent = _intent;
  engine::engine().UnloadScene(SCENE_NAME);
  if (intent && intent->CallbackComplete) intent->CallbackComplete();
}

}  // namespace Vesk::Scene::Ending
