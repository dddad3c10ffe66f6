/*
 * Fills and shows the detail page of one guest. ShowDetailView stores the id, loads the pictures,
 * texts and grumble lists, then activates the object, so it appears already filled;
 * ShowEndingScene relies on that stored id. guestImages caches one picture per level for the
 * current guest only.
 */
#include "tabs/guest/DetailViewController.h"

#include <string>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "screens/ending/UIController.h"
#include "services/ads/GoogleAdsMob.h"
#include "tabs/guest/GuchiListController.h"
#include "tabs/guest/Utility.h"

namespace Vesk::Scene::Guest {

using Json::Entity::PopLevel;

namespace {
void Play(SoundManager::SE se) {
  SoundManager::Instance()->PlaySE(se);
}
}  // namespace

void DetailViewController::ShowDetailView(std::int32_t id) {
  Play(SoundManager::SE::Select);
  _guestId = id;
  // The cache is indexed by level alone, so the last guest's pictures must go before SetGuestImage
  // runs; _guestId must be set by then too.
  guestImages = {};
  auto* save = SaveData::SaveManager::Instance();
  const auto* json = Json::JsonManager::Instance();
  const auto& rec = save->Guests.at(id);
  const auto& chara = json->Characters().at(id);
  SetGuestImage(PopLevel::LV3);
  if (guestName) guestName->text = chara.name;
  for (size_t i = 0; i < foodImages.size(); ++i) {
    // Fewer favourites than images would be a fault in the master data.
    if (i >= chara.favorite_food_ids.size()) break;
    const std::int32_t food = chara.favorite_food_ids[i];
    engine::Log::Debug("好きなおでん={}", food);
    if (foodImages[i]) foodImages[i]->sprite = Utility::GetFoodSprite(food);
  }
  // Replaces the LV3 picture set above with the one for the guest's present level; LV3 stays in
  // the cache.
  SetGuestImage(rec.GetRegularLevel());
  if (guestDetail) guestDetail->text = chara.profile;
  if (endingButton) endingButton->SetActive(rec.isEventShown);

  engine::Log::Debug("guestId={}", id);
  std::array<GuchiListController::GuchiMap, 3> byWeight;
  if (const auto* all = json->Guchies().Find(id))
    for (const auto& [guchiId, g] : *all) {
      // guchi_type 0, 1 and 2 choose the list; any other value, a negative one too, turns into an
      // index past the end and is dropped.
      const auto k = static_cast<size_t>(g.guchi_type);
      if (k < byWeight.size()) byWeight[k].Add(guchiId, g);
    }
  const auto* saves = save->Guchies.Find(id);
  for (size_t k = 0; k < guchiLists.size(); ++k)
    if (guchiLists[k]) guchiLists[k]->Inject(id, std::move(byWeight[k]), saves);
  // Not OnSwitchTab, which would play the select sound a second time.
  SwitchTab(1);
  object().SetActive(true);
}

void DetailViewController::OnSwitchTab(int tabid) {
  Play(SoundManager::SE::Select);
  SwitchTab(tabid);
}

void DetailViewController::SwitchTab(int tabId) {
  for (auto* b : tabButtons)
    if (b) b->SetInteractable(true);
  for (auto* v : tabViews)
    if (v) v->SetActive(false);
  // Tabs count from 1. Tab 0 gives -1, which wraps to a huge size_t, so no tab is selected and the
  // views stay hidden.
  const auto i = static_cast<size_t>(tabId - 1);
  if (i < tabButtons.size() && tabButtons[i]) tabButtons[i]->SetInteractable(false);
  if (i < tabViews.size() && tabViews[i]) tabViews[i]->SetActive(true);
}

void DetailViewController::CloseDetailView() {
  Play(SoundManager::SE::Back);
  object().SetActive(false);
}

void DetailViewController::ShowEndingScene() {
  Play(SoundManager::SE::Select);
  const auto& chara = Json::JsonManager::Instance()->Characters().at(_guestId);
  // The completion callback captures nothing, so it works even if this view is gone when the
  // ending finishes.
  auto intent = Ending::IntentBuilder()
                    .SetEnding(chara.ending_id)
                    .SetFadeIn(true)
                    .SetCallbackComplete([] {
                      if (auto* ads = GoogleAdsMob::Instance()) ads->ShowBanner();
                      SoundManager::Instance()->PlayBGM(SoundManager::BGM::Main);
                    })
                    .GetIntent();
  Ending::UIController::ShowEnding(intent);
}

void DetailViewController::SetGuestImage(PopLevel level) {
  // Levels count from 1 here: a level of 3 uses slot 2, and 0 must not be passed.
  auto& cached = guestImages[static_cast<size_t>(level) - 1];
  if (!cached) cached = Utility::GetGuestImage(_guestId, level);
  if (guestImage) {
    guestImage->sprite = *cached;
    guestImage->SetNativeSize();
  }
}

}  // namespace Vesk::Scene::Guest
