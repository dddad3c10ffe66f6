/*
 * Builds the ending scene and carries one request from ShowEnding to its callback. ShowEnding
 * stores the request in IntentManager under the scene's name before it starts the additive load,
 * so that Start can pick it up there. The builder given to RegisterScene lays out the objects and
 * hands them to the controller; Start then fills in pictures, texts, fade and music. Button clicks
 * and the back key meet in Leave, which goes on to Finish directly or after a fade. Two flags hold
 * leaving and finishing to one run each.
 */
#include "screens/ending/UIController.h"

#include <algorithm>

#include "data/Utility.h"
#include "data/master/InterfaceText.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "screens/IntentManager.h"
#include "screens/ending/AutoScroll.h"
#include "services/ads/GoogleAdsMob.h"
#include "widgets/Button01.h"
#include "widgets/CanvasFader.h"

namespace Vesk::Scene::Ending {

void UIController::ShowEnding(std::shared_ptr<Intent> intent) {
  // Read before the request is moved into the mailbox on the next line. A null request counts as
  // not the prologue, so the banner is hidden for it too.
  const bool prolog = intent && intent->IsProlog;
  if (auto* mail = IntentManager::Instance()) mail->SetIntent(SCENE_NAME, std::move(intent));
  engine::engine().LoadSceneAsync(SCENE_NAME, engine::LoadSceneMode::kAdditive);
  if (!prolog)
    if (auto* ads = GoogleAdsMob::Instance()) ads->HideBanner();
}

namespace {

constexpr float kScreenW = 640, kScreenH = 1136;
// The column, top to bottom: the background (a screen high) with the first
// text over its lower part, the still, the second text, a margin.
constexpr float kColumnH = 2400;
// Positions in the column count from its centre with y upward, so the top edge lies at 2400 / 2 =
// 1200.
constexpr float kTop = kColumnH / 2;
// The first text's box, from the column's top.
constexpr float kFirstTextTop = 380, kFirstTextH = 740;
// Kept under a one-screen column's text: the buttons at the foot of the
// screen reach 992 units down from its top.
constexpr float kFootRoom = 160;

// Turns a distance from the column's top into a centre position: the first text, 380 down and 740
// high, gets y = 1200 - 380 - 370 = 450.
engine::Object* Label(engine::Object* parent, const char* name, float top, float height) {
  engine::Object* o = parent->CreateChild(name);
  o->transform().localPosition = {0, kTop - top - height / 2, 0};
  o->transform().size = {560, height};
  auto* t = o->AddComponent<engine::ui::Text>();
  t->fontSize = 24;
  t->lineSpacing = 1.15f;
  t->color = {0.98f, 0.95f, 0.86f, 1};
  t->alignment = engine::ui::TextAnchor::kUpperLeft;
  t->raycastTarget = false;
  // Stays inactive until Start has words for it; a request without this text never shows the
  // label.
  o->SetActive(false);
  return o;
}

}  // namespace

void UIController::RegisterScene(engine::Engine& eng) {
  eng.RegisterScene(SCENE_NAME, [](engine::Scene& scene) {
    engine::Object* root = scene.CreateRoot("EndingCanvas");
    root->transform().size = {kScreenW, kScreenH};
    root->AddComponent<engine::ui::CanvasGroup>();
    auto* ui = root->AddComponent<UIController>();

    // Under the column, where the background picture does not reach.
    engine::Object* backdrop = root->CreateChild("Backdrop");
    backdrop->transform().size = {kScreenW, kScreenH};
    backdrop->AddComponent<engine::ui::Image>()->color = {0.05f, 0.05f, 0.11f, 1};

    engine::Object* view = root->CreateChild("ScrollView");
    view->transform().size = {kScreenW, kScreenH};
    view->AddComponent<engine::ui::RectMask>();
    engine::Object* content = view->CreateChild("Content");
    content->transform().size = {kScreenW, kColumnH};
    // Lines the column's top up with the view's: the centre goes to 568 - 1200 = -632, which puts
    // the top edge at -632 + 1200 = 568.
    content->transform().localPosition = {0, kScreenH / 2 - kColumnH / 2, 0};
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->content = engine::Ref<engine::Object>(content);
    scroll->horizontal = false;
    scroll->movementType = engine::ui::ScrollRect::MovementType::kClamped;
    view->AddComponent<AutoScroll>();

    ui->background = content->CreateChild("Background");
    ui->background->transform().size = {kScreenW, kScreenH};
    ui->background->transform().localPosition = {0, kTop - kScreenH / 2, 0};
    auto* bg = ui->background->AddComponent<engine::ui::Image>();
    // The plain colour shown when the request brings no background; setPicture replaces it with
    // white along with the sprite.
    bg->color = {0.10f, 0.10f, 0.20f, 1};
    bg->raycastTarget = false;
    ui->messageBeforeStill = Label(content, "MessageBeforeStill", kFirstTextTop, kFirstTextH);

    engine::Object* frame = content->CreateChild("StillFrame");
    // The still starts 1176 down, 40 below the end of the background, and is 328 high: its centre
    // is 1200 - 1176 - 164 = -140 and it ends at 1504.
    frame->transform().localPosition = {0, kTop - 1176 - 164, 0};
    frame->transform().size = {544, 328};
    ui->stillImage = frame->CreateChild("Still");
    ui->stillImage->transform().size = {544, 328};
    auto* still = ui->stillImage->AddComponent<engine::ui::Image>();
    still->sprite = engine::Sprite::Load("Textures/ui/still_frame");
    still->raycastTarget = false;
    // Starts 40 below the still and ends at 1544 + 760 = 2304, which leaves a margin of 96 at the
    // column's end.
    ui->messageAfterStill = Label(content, "MessageAfterStill", 1544, 760);

    engine::Object* ret = root->CreateChild("ReturnButton");
    ui->returnButton = ret;
    // The upper edge is at -484 + 60 = -424, which is 992 down from the screen's top. Moving or
    // enlarging the button changes what kFootRoom has to clear.
    ret->transform().localPosition = {236, -484, 0};
    ret->transform().size = {120, 120};
    auto* img = ret->AddComponent<engine::ui::Image>();
    img->sprite = engine::Sprite::Load("Textures/ui/btn_back");
    ret->AddComponent<Button01>();
    // The Ref is looked up at the click, so a controller that is already gone is skipped instead
    // of called.
    ret->AddComponent<engine::ui::Button>()->onClick.AddListener(
        [ref = engine::Ref<UIController>(ui)] {
          if (auto* u = ref.get()) u->Leave();
        });

    engine::Object* on = root->CreateChild("ContinueButton");
    on->transform().localPosition = {0, -470, 0};
    on->transform().size = {280, 88};
    on->AddComponent<engine::ui::Image>()->sprite =
        engine::Sprite::Load("Textures/ui/btn_wide_amber");
    on->AddComponent<Button01>();
    on->AddComponent<engine::ui::Button>()->onClick.AddListener(
        [ref = engine::Ref<UIController>(ui)] {
          if (auto* u = ref.get()) u->Leave();
        });
    engine::Object* caption = on->CreateChild("Text");
    caption->transform().localPosition = {0, 2, 0};
    caption->transform().size = {260, 70};
    auto* ct = caption->AddComponent<engine::ui::Text>();
    ct->text = InterfaceText("ENDING_TO_TITLE", "TO THE TITLE");
    ct->fontSize = 26;
    ct->color = {0.17f, 0.11f, 0.14f, 1};
    ct->alignment = engine::ui::TextAnchor::kMiddleCenter;
    ct->raycastTarget = false;
    // Start swaps this button in for the return button when the request is the prologue.
    on->SetActive(false);
    ui->continueButton = on;

    // Over everything: transparent and untouchable until the player leaves.
    ui->transitionMask = root->CreateChild("TransitionMask");
    ui->transitionMask->transform().size = {kScreenW, kScreenH};
    // Visibility and touch are separate switches: alpha hides the mask, raycastTarget decides
    // whether it takes touches. Leave can therefore block input before the mask can be seen.
    ui->transitionMask->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
    auto* mask = ui->transitionMask->AddComponent<engine::ui::Image>();
    mask->color = {0, 0, 0, 1};
    mask->raycastTarget = false;
  });
}

void UIController::Start() {
  auto* mail = IntentManager::Instance();
  std::any a = mail ? mail->GetIntent(SCENE_NAME) : std::any{};
  // The pointer form of any_cast gives null for an empty value or one of another type instead of
  // throwing; both cases end as "no request".
  if (auto* p = std::any_cast<std::shared_ptr<Intent>>(&a)) _intent = *p;
  // Without a request the scene keeps its built look, with no fade-in and no music. Leave and
  // Finish check for the missing request, so the player can still get out.
  if (!_intent) {
    engine::Log::Error("NO INTENT RECEIVED.");
    return;
  }
  // An empty sprite leaves the object as built. White is the neutral tint, without which the
  // placeholder colour would darken the picture.
  auto setPicture = [](engine::Object* o, const engine::Sprite& s) {
    if (!o || s.empty()) return;
    auto* img = o->GetComponent<engine::ui::Image>();
    img->sprite = s;
    img->color = {1, 1, 1, 1};
    img->SetNativeSize();
  };
  setPicture(background, _intent->Background);
  setPicture(stillImage, _intent->StillImage);
  if (stillImage && stillImage->parent()) stillImage->parent()->transform().size = {544, 328};
  auto setText = [](engine::Object* o, const std::string& s) {
    if (!o || s.empty()) return;
    o->GetComponent<engine::ui::Text>()->text = s;
    o->SetActive(true);
  };
  setText(messageBeforeStill, _intent->MessageBeforeStill);
  setText(messageAfterStill, _intent->MessageAfterStill);
  // A still or a second text alone is enough to keep the full column, since both lie below the
  // first screen.
  if (_intent->StillImage.empty() && _intent->MessageAfterStill.empty()) ShortenColumn();
  if (_intent->IsProlog && continueButton) {
    if (returnButton) returnButton->SetActive(false);
    continueButton->SetActive(true);
  }
  // A request without a fade-in takes the same path with a time of 0.
  CanvasFader::Begin(&object(), Fade::In, _intent->EnableFadeIn ? sceneTransitionTime : 0.0f,
                     TimeScale::Follow);
  if (auto* s = SoundManager::Instance()) s->PlayBGM(_intent->BgmId);
}

// Cuts the column from 2400 to 1136 and keeps the background at the screen's top. The first text
// would land at -182, but its lowest allowed centre is -568 + 160 + 370 = -38, so it rises there;
// its box then ends 976 down, 16 above the return button.
void UIController::ShortenColumn() {
  engine::Object* content = background ? background->parent() : nullptr;
  if (!content) return;
  if (stillImage && stillImage->parent()) stillImage->parent()->SetActive(false);
  // The column becomes one screen high, its pieces kept where they were from its top.
  const float cut = content->transform().size.y - kScreenH;
  // A column already shortened gives 0 here, so a second call would not shift the pieces again.
  if (cut <= 0) return;
  // The cut is 1264, and the top edge comes down by half of it, from 1200 to 568. Lowering each
  // child by the same 632 keeps its distance from the top: the background goes from 632 to 0. The
  // still moves along inside its frame.
  for (size_t i = 0; i < content->childCount(); ++i)
    content->child(i)->transform().localPosition.y -= cut / 2;
  content->transform().size.y = kScreenH;
  // The column is now as high as the view, so centring it also aligns the tops; the old offset of
  // -632 would leave it more than half a screen too low.
  content->transform().localPosition.y = 0;
  // With nothing to scroll, the text rises until the foot's buttons clear it.
  if (messageBeforeStill)
    messageBeforeStill->transform().localPosition.y =
        std::max(messageBeforeStill->transform().localPosition.y,
                 -kScreenH / 2 + kFootRoom + kFirstTextH / 2);
}

// The back key takes the same way out as the buttons; presses during the fade-out end at the
// _leaving check.
void UIController::Update() {
  if (Utility::IsDownBackKey()) Leave();
}

void UIController::Leave() {
  if (_leaving) return;
  _leaving = true;
  if (auto* s = SoundManager::Instance()) s->PlaySE(SoundManager::SE::Select);
  // The mask is the canvas's last child, so once it takes touches the buttons below it get none
  // while the fade runs.
  if (transitionMask) transitionMask->GetComponent<engine::ui::Image>()->raycastTarget = true;
  // Fading the black mask in is what fades the scene out, hence Fade::In. Finish then waits for
  // the fader's callback; in every other case it runs at once.
  if (_intent && _intent->EnableFadeOut && transitionMask) {
    CanvasFader::Begin(transitionMask, Fade::In, sceneTransitionTime, TimeScale::Follow,
                       [ref = engine::Ref<UIController>(this)] {
                         if (auto* u = ref.get()) u->Finish();
                       });
    return;
  }
  Finish();
}

void UIController::Finish() {
  if (_finished) return;
  _finished = true;
  // The unload is queued before the callback: a callback that loads a scene
  // in place of every other one would otherwise leave the unload nothing.
  engine::engine().UnloadScene(SCENE_NAME);
  // A reference of its own keeps the request alive while its callback runs, even if the callback
  // brings about the end of this controller.
  auto intent = _intent;
  if (intent && intent->CallbackComplete) intent->CallbackComplete();
}

}  // namespace Vesk::Scene::Ending
