/*
 * Fills the diary list once at start, then answers taps on its rows. A row either replays a story
 * scene through ReplayEnding or opens the shared detail view, which ShowDetailview refills for
 * each grumble. Callbacks that run later hold an engine::Ref and test it, since the screen may be
 * gone by then. Read marks are written straight into SaveManager's records.
 */
#include "tabs/diary/UIController.h"

#include <fmt/format.h>

#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "screens/ending/UIController.h"
#include "screens/navigation/ScreenClose.h"
#include "screens/navigation/TabCanvasChild.h"
#include "services/ads/GoogleAdsMob.h"
#include "stall/GameManager.h"
#include "tabs/diary/Utility.h"
#include "widgets/CanvasFader.h"
#include "widgets/TitlebarSlider.h"

namespace Vesk::Scene::Diary {

using Json::Entity::BalloonType;

namespace {
constexpr float kDetailFade = 0.5f;

void Play(SoundManager::SE se) {
  SoundManager::Instance()->PlaySE(se);
}

// Null when the root, the path or the component is missing, so callers can skip a part the layout
// lacks.
template <class T>
T* At(engine::Object* root, const char* path) {
  engine::Object* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

std::string SystemText(const std::string& key) {
  const auto* t = Json::JsonManager::Instance()->System().Find(key);
  return t ? *t : "";
}
}  // namespace

void UIController::Start() {
  tabCanvasChild = object().GetComponent<TabCanvasChild>();
  if (titleSlider) titleSlider->SlideIn();
  InitializeScrollViewContents();
}

void UIController::Update() {
  // A replay over the screen owns the key: leave it unread.
  if (engine::engine().GetSceneByName(Ending::UIController::SCENE_NAME)) return;
  if (!Vesk::Utility::IsDownBackKey()) return;
  // With the detail open, the first press only hides it, at once and without the fade; the next
  // press closes the screen.
  if (detailView && detailView->activeSelf())
    RemoveDetailView();
  else
    onClickBackBtn();
}

void UIController::InitializeScrollViewContents() {
  const auto* json = Json::JsonManager::Instance();
  auto* save = SaveData::SaveManager::Instance();
  engine::Ref<UIController> self(this);

  // The prologue needs no unlocking. ReplayEnding ignores the id when opening is true, so -1 is
  // only a filler.
  AddScrollViewContent(Utility::GetGuestIcon(Utility::GetOyajiId()),
                       Utility::GetBalloonSprite(BalloonType::HOME),
                       SystemText("OYAJI_TAB_OP_TEXT"), false, [self](engine::Object*) {
                         if (auto* s = self.get()) s->ReplayEnding(true, -1);
                       });

  for (const auto& [endingId, ending] : json->Endings()) {
    // Endings with main_end 0 get no row. The others get one even before the game is cleared,
    // blank until then.
    if (ending.main_end == 0) continue;
    if (!save->IsGameClear) {
      AddBlankScrollViewContent();
      continue;
    }
    // main_end only picks the text, so 2 reads OYAJI_TAB_ED2_TEXT; the replay goes by endingId,
    // the key of the master table.
    AddScrollViewContent(Utility::GetGuestIcon(Utility::GetOyajiId()),
                         Utility::GetBalloonSprite(BalloonType::HOME),
                         SystemText(fmt::format("OYAJI_TAB_ED{}_TEXT", ending.main_end)), false,
                         [self, id = endingId](engine::Object*) {
                           if (auto* s = self.get()) s->ReplayEnding(false, id);
                         });
  }

  for (const auto& [guestId, guchies] : json->Guchies()) {
    // Null for a guest with nothing saved, which makes each of that guest's diary rows blank.
    const auto* saves = save->Guchies.Find(guestId);
    for (const auto& [guchiId, guchi] : guchies) {
      // Unflagged grumbles are left out altogether, unlike uncaught ones, which hold their place
      // with a blank row.
      if (!guchi.diary_flag) continue;
      const auto* rec = saves ? saves->Find(guchiId) : nullptr;
      if (!rec) {
        AddBlankScrollViewContent();
        continue;
      }
      AddScrollViewContent(
          Utility::GetGuestIcon(guestId), Utility::GetBalloonSprite(guchi.balloon_type),
          guchi.guchi_title, !rec->isReadOnDiary,
          // Copies: lambdas may not capture structured bindings before C++20's
          // last fixes (clang 14, the browser build's compiler).
          [self, guestId = guestId, guchiId = guchiId, guchi = guchi](engine::Object* entry) {
            // The record is looked up again at the tap instead of keeping rec, so the callback
            // does not depend on a pointer into the save.
            if (auto* m = SaveData::SaveManager::Instance()->Guchies.Find(guestId))
              if (auto* r = m->Find(guchiId)) r->isReadOnDiary = true;
            if (engine::Object* mark = entry ? entry->Find("New") : nullptr) mark->SetActive(false);
            if (auto* s = self.get()) s->ShowDetailview(guestId, guchi);
          });
    }
  }
}

void UIController::AddScrollViewContent(const engine::Sprite& icon, const engine::Sprite& balloon,
                                        const std::string& title, bool isNew,
                                        std::function<void(engine::Object*)> buttonCallback) {
  engine::Object* entry = engine::Instantiate(diaryNodeTemplate, contentObject);
  if (!entry) return;
  if (engine::Object* o = entry->Find("Icon")) {
    o->SetActive(true);
    if (auto* img = o->GetComponent<engine::ui::Image>()) img->sprite = icon;
  }
  if (engine::Object* o = entry->Find("Image")) {
    o->SetActive(true);
    if (auto* img = o->GetComponent<engine::ui::Image>()) img->sprite = balloon;
    if (auto* text = At<engine::ui::Text>(o, "Text")) text->text = title;
    // The button sits on Image, which stays inactive in a blank row, so a blank has no active
    // button. The callback receives the entry through a Ref, hence null if the row is gone by
    // then.
    if (auto* b = o->GetComponent<engine::ui::Button>())
      b->onClick.AddListener(
          [cb = std::move(buttonCallback), ref = engine::Ref<engine::Object>(entry)] {
            if (cb) cb(ref.get());
          });
  }
  if (engine::Object* o = entry->Find("New")) o->SetActive(isNew);
}

void UIController::AddBlankScrollViewContent() {
  engine::Instantiate(diaryNodeTemplate, contentObject);
}

void UIController::ShowDetailview(std::int32_t guestId, const Json::Entity::Guchi& guchi) {
  Play(SoundManager::SE::Select);
  if (!detailView) return;
  detailView->SetActive(true);
  CanvasFader::Begin(detailView, Fade::In, kDetailFade, TimeScale::Follow);
  if (auto* t = At<engine::ui::Text>(detailView, "NameMask/Name/Text")) t->text = guchi.guchi_title;
  if (auto* t = At<engine::ui::Text>(detailView, "OyajiBack/Text")) t->text = guchi.diary_comment;
  if (auto* t = At<engine::ui::Text>(detailView, "GuchiDetail")) t->text = guchi.guchi_detail;
  // Type 3 gives textindex03, the same picture as the list row for one-digit types.
  if (auto* img = At<engine::ui::Image>(detailView, "NameMask/Name"))
    img->sprite = engine::Sprite::Load("Textures/balloon/textindex0" +
                                       std::to_string(static_cast<int>(guchi.balloon_type)));
  if (auto* img = At<engine::ui::Image>(detailView, "Chara")) {
    img->sprite = Vesk::Utility::GetGuestTilt(guestId, guchi.GetMaxPopLevel());
    // The tilt pictures replace the size given in the layout with their own.
    img->SetNativeSize();
  }
}

void UIController::StartFeedOut() {
  Play(SoundManager::SE::Back);
  // Hiding waits for the end of the fade; done at once, it would cut the fade off.
  CanvasFader::Begin(detailView, Fade::Out, kDetailFade, TimeScale::Follow,
                     [self = engine::Ref<UIController>(this)] {
                       if (auto* s = self.get()) s->RemoveDetailView();
                     });
}

void UIController::RemoveDetailView() {
  if (detailView) detailView->SetActive(false);
}

void UIController::ReplayEnding(bool opening, std::int32_t endingId) {
  Ending::IntentBuilder builder;
  if (opening)
    builder.SetOpening();
  else
    builder.SetEnding(endingId);
  engine::Ref<UIController> self(this);
  builder.SetFadeIn(true).SetCallbackComplete([self] {
    if (auto* s = self.get()) s->OnCallbackEventComplete();
  });
  Ending::UIController::ShowEnding(builder.GetIntent());
}

// Brings back the main music and the banner after the replay; without an ads instance only the
// music returns.
void UIController::OnCallbackEventComplete() {
  SoundManager::Instance()->PlayBGM(SoundManager::BGM::Main);
  if (auto* ads = GoogleAdsMob::Instance()) ads->ShowBanner();
}

void UIController::onClickBackBtn() {
  Play(SoundManager::SE::Back);
  ScreenClose close = ScreenClose::Hiding(tabCanvasChild, titleSlider, layer1);
  close.beforeDestroy = [] { GameManager::UpdateOyajiDiaryNewImage(); };
  // close is copied into the callback because this local is gone once the method returns;
  // beforeDestroy has to be set first to be part of that copy.
  close.Begin([self = engine::Ref<UIController>(this), close] {
    if (auto* s = self.get()) close.Complete(*s);
  });
}

}  // namespace Vesk::Scene::Diary
