/*
 * Turns one guest's grumbles into the rows of a scroll list. Inject only stores the data; Build
 * runs on enabling and on each update, uses the stored data once the list is active, then drops
 * it, so one injection gives one rebuild. A caught grumble's row calls OnClickGuchi, which starts
 * the parting words if the master data has them, fills the grumble view and marks the save record
 * as read.
 */
#include "tabs/guest/GuchiListController.h"

#include "data/GameDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "engine/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "platform/sound/SoundManager.h"
#include "tabs/guest/GuchiNodeController.h"
#include "tabs/guest/GuchiViewController.h"
#include "tabs/guest/GuestEventReproduction.h"
#include "tabs/guest/GuestLockNodeController.h"
#include "tabs/guest/Utility.h"

namespace Vesk::Scene::Guest {

void GuchiListController::Inject(std::int32_t guestId, GuchiMap guchies,
                                 const SaveData::GuchiProgress* saves) {
  _guestId = guestId;
  _guchies = std::move(guchies);
  // A guest without a progress map has caught nothing: an empty map, so the
  // list is rebuilt rather than left showing the previous guest.
  _saves = saves ? *saves : SaveData::GuchiProgress{};
}

// The two optionals double as the pending flag: an early return leaves them set, and the next
// update tries again.
void GuchiListController::Build() {
  if (!object().activeInHierarchy()) return;
  if (!_rect) _rect = object().GetComponent<engine::ui::ScrollRect>();
  if (!_rect || !_guchies || !_saves) return;
  engine::Object* content = _rect->content.get();
  if (!content) return;
  // Rows of the last build go first. Counting up relies on a destroyed child keeping its place in
  // the list until the loop ends.
  for (size_t i = 0; i < content->childCount(); ++i) engine::Destroy(content->child(i));

  auto* save = SaveData::SaveManager::Instance();
  const auto& system = Json::JsonManager::Instance()->System();
  for (const auto& [guchiId, guchi] : *_guchies) {
    // A catch record wins over pop_character_id. Without a record, -1 leaves the row blank as
    // created, and another id gives a lock row.
    if (const auto* rec = _saves->Find(guchiId)) {
      auto* node =
          engine::Instantiate(guchiNodeTemplate, content)->GetComponent<GuchiNodeController>();
      node->SetCellBackground(Utility::GetCellSprite(guchi.balloon_type));
      node->SetCountNumber(rec->catchedCount);
      node->SetInteractable(true);
      node->SetTitle(guchi.guchi_title);
      node->SetNewBadgeActive(!rec->isRead);
      // Title and detail are captured by value because _guchies is reset after the loop; the list
      // and the row are held by Ref and checked, as either may be gone by the click.
      node->AddOnClickListener([self = engine::Ref<GuchiListController>(this),
                                n = engine::Ref<GuchiNodeController>(node), guestId = _guestId,
                                id = guchiId, level = guchi.GetMaxPopLevel(),
                                title = guchi.guchi_title, detail = guchi.guchi_detail] {
        if (auto* s = self.get()) s->OnClickGuchi(guestId, id, level, title, detail);
        if (auto* node = n.get()) node->SetNewBadgeActive(false);
      });
    } else if (guchi.pop_character_id == -1) {
      engine::Instantiate(guchiNodeTemplate, content);
    } else {
      auto* node = engine::Instantiate(guchiLockNodeTemplate, content)
                       ->GetComponent<GuestLockNodeController>();
      const auto* text = system.Find("GUCHI_LIST_GUEST_LOCK");
      node->SetTitle(text ? *text : "");
      const bool met = save->Guests.ContainsKey(guchi.pop_character_id);
      node->SetBackground(Utility::GetLockCellSprite(met ? guchi.pop_character_id : -1));
      node->SetInteractable(true);
    }
  }
  _guchies.reset();
  _saves.reset();
}

void GuchiListController::OnClickGuchi(std::int32_t guestId, std::int32_t guchiId,
                                       Json::Entity::PopLevel level, const std::string& title,
                                       const std::string& detail) {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  if (guestEventReproduction && Json::JsonManager::Instance()->ExitEvents().ContainsKey(
                                    GameDef::GetExitEvent(guestId, guchiId))) {
    // The parent of the replay picture is the whole layer, hidden between replays, so it is shown
    // before the replay starts.
    if (engine::Object* layer = guestEventReproduction->parent()) layer->SetActive(true);
    if (auto* r = guestEventReproduction->GetComponent<GuestEventReproduction>())
      r->StartExitEvent(guestId, guchiId, level);
  }
  if (guchiView) {
    guchiView->SetCharacterTilt(Vesk::Utility::GetGuestTilt(guestId, level));
    guchiView->SetTitle(title);
    guchiView->SetDetail(detail);
    guchiView->object().SetActive(true);
  }
  // _saves held only a copy of the progress, so the read flag is written to the save itself.
  auto& saves = SaveData::SaveManager::Instance()->Guchies;
  if (auto* map = saves.Find(guestId))
    if (auto* rec = map->Find(guchiId)) rec->isRead = true;
}

}  // namespace Vesk::Scene::Guest
