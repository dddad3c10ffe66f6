/*
 * Lays out the guest catalogue once, at Start: the master data gives the guests and their order,
 * the save decides which buttons come alive. A click marks the guest as read, clears the badge and
 * raises onClick with the guest's id.
 */
#include "tabs/guest/GuestContainerController.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "tabs/guest/GuestButtonController.h"
#include "tabs/guest/Utility.h"
#include "widgets/ScrollRectSnap.h"

namespace Vesk::Scene::Guest {

void GuestContainerController::Start() {
  _scroll = object().GetComponent<ScrollRectSnap>();
  if (!_scroll) return;
  BuildGrid();
  _scroll->SnapHorizontalTo(0);
}

void GuestContainerController::BuildGrid() {
  std::vector<std::pair<std::int32_t, std::int32_t>> order;  // (guest id, list order)
  for (const auto& [id, c] : Json::JsonManager::Instance()->Characters())
    order.emplace_back(id, c.list_order_no);
  // Stable, so guests with the same list order keep the order of the master data.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  // At least 1, since the limit is used as a divisor below.
  const int limit = std::max(1, gridButtonLimit);
  const int n = static_cast<int>(order.size());
  // Rounds up: 20 guests at 9 a page give (20 + 8) / 9 = 3 pages, the last with 2 buttons.
  _scroll->HorizontalPages = (n + limit - 1) / limit;

  auto& guests = SaveData::SaveManager::Instance()->Guests;
  engine::Object* page = nullptr;
  for (int i = 0; i < n; ++i) {
    if (i % limit == 0) page = engine::Instantiate(guestGridTemplate, _scroll->content.get());
    const std::int32_t guestId = order[static_cast<size_t>(i)].first;
    auto* button =
        engine::Instantiate(guestButtonTemplate, page)->GetComponent<GuestButtonController>();
    const auto* rec = guests.Find(guestId);
    // An unmet guest still takes its place in the grid, with the locked button.
    if (!rec || !button) continue;
    const auto level = rec->GetRegularLevel();
    button->SetInteractable(true);
    button->SetCompleteActive(rec->isCompleted);
    button->SetNewBadgeActive(!rec->isRead);
    button->SetGaugeImage(Utility::GetGaugeSprite(level));
    button->SetGuestImage(Utility::GetGuestImage(guestId, level));
    // The record is looked up again at the click rather than keeping rec in the listener.
    button->AddOnClickListener([self = engine::Ref<GuestContainerController>(this),
                                b = engine::Ref<GuestButtonController>(button), guestId] {
      auto* save = SaveData::SaveManager::Instance();
      if (auto* r = save->Guests.Find(guestId)) r->isRead = true;
      if (auto* btn = b.get()) btn->SetNewBadgeActive(false);
      if (auto* s = self.get()) s->onClick.Invoke(guestId);
    });
  }
}

}  // namespace Vesk::Scene::Guest
