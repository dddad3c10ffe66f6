#include "stall/GuestViewManager.h"

#include <algorithm>
#include <vector>

#include "data/GameDef.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"
#include "stall/GameModel.h"
#include "stall/Guest.h"

using engine::Log;
using Vesk::SaveData::SaveManager;

void GuestViewManager::OnDestroy() {
  if (SaveManager::IsInstance()) SaveManager::Instance()->ReleaseSceneRecords(this);
}

Vesk::SaveData::SeatList GuestViewManager::SaveSeatRecords(std::size_t seatCount) const {
  // From the seat objects, so a save before the first frame finds them too.
  const engine::Object* seats[] = {_guestSeatLeft, _guestSeatCenter, _guestSeatRight};
  Vesk::SaveData::SeatList out;
  for (std::size_t i = 0; i < seatCount; ++i) {
    const Guest* g = i < 3 && seats[i] ? seats[i]->GetComponent<Guest>() : nullptr;
    if (!g) Log::Error("save: seat {} has no guest", i);
    const auto* seta = g ? g->SaveSeta() : nullptr;
    out.push_back(seta ? std::optional(*seta) : std::nullopt);
  }
  return out;
}

Vesk::SaveData::BalloonList GuestViewManager::SaveBalloonRecords() const {
  Vesk::SaveData::BalloonList out;
  if (!_balloonLayerObj) return out;
  for (size_t i = 0; i < _balloonLayerObj->childCount(); ++i)
    if (const auto* b = _balloonLayerObj->child(i)->GetComponent<Balloon>())
      out.push_back(b->GetSaveData());
  return out;
}

void GuestViewManager::Start() {
  _model = Vesk::GameModel::Instance();
  engine::Object* seats[] = {_guestSeatLeft, _guestSeatCenter, _guestSeatRight};
  for (int i = 0; i < 3; ++i)
    _guests[static_cast<size_t>(i)] = seats[i] ? seats[i]->GetComponent<Guest>() : nullptr;
  RestoreGuestSetas();
  // Only a restored scene may be saved: a save before would write empty seats.
  SaveManager::Instance()->SetSceneRecords(this);
  UpdateEmptySeat();
}

void GuestViewManager::RestoreGuestSetas() {
  auto* save = SaveManager::Instance();
  const auto setas = save->GetSaveSeatGuests();
  for (size_t i = 0; i < setas.size() && i < _guests.size(); ++i)
    if (setas[i] && setas[i]->Id != -1 && _guests[i]) _guests[i]->Init(*setas[i], -1, false);
  if (!_balloonLayerObj || !_balloonTemplate) return;
  for (const auto& b : save->GetSaveBalloons()) {
    engine::Object* o = engine::Instantiate(_balloonTemplate, _balloonLayerObj, false);
    o->transform().localScale = {1, 1, 1};
    o->transform().localPosition = {b.posX, b.posY, 0};
    if (auto* balloon = o->GetComponent<Balloon>())
      balloon->RestoraGuchi(b.guestId, b.guchiId, b.price, b.totalTime);
  }
}

void GuestViewManager::UpdateEmptySeat() {
  const auto& ids = SaveManager::Instance()->SeatGuestIds;
  _isEmpty = false;
  for (size_t i = 0; i < ids.size() && i < _guests.size(); ++i)
    if (ids[i] == GameDef::SEAT_EXIT && _guests[i] && !_guests[i]->IsWaitingEvent) _isEmpty = true;
}

void GuestViewManager::UpdateSeat(float deltaTime, float servedFoodsAvailableTime, bool isRestore,
                                  float restoreServedFoodsAvailableTime, bool isFever) {
  auto* save = SaveManager::Instance();
  if ((servedFoodsAvailableTime > 0 || (isRestore && restoreServedFoodsAvailableTime > 0)) &&
      _isEmpty) {
    save->GuestApperCountup += deltaTime;
    for (int i = 0; i < GameDef::SEAT_NUM; ++i) {
      if (save->GuestApperCountup < GameDef::GUEST_APPEAR_INTERVAL / GameManager::DebugSpeed) break;
      if (!UpdateGuestSeat(isRestore, restoreServedFoodsAvailableTime)) break;
      // Always the full 10, also at debug speed: the original design does so.
      save->GuestApperCountup -= GameDef::GUEST_APPEAR_INTERVAL;
    }
  }
  for (Guest* g : _guests)
    if (g) g->UpdateGuest(deltaTime, isRestore, restoreServedFoodsAvailableTime, isFever);

  std::vector<int> cycle = {0, 1, 2};
  std::vector<int> grumbled;
  while (!cycle.empty()) {
    for (int k = static_cast<int>(cycle.size()) - 1; k >= 0; --k) {
      const int seat = cycle[static_cast<size_t>(k)];
      Guest* g = _guests[static_cast<size_t>(seat)];
      if (g && g->AddGuchi(deltaTime, isRestore, isFever)) {
        if (std::find(grumbled.begin(), grumbled.end(), seat) == grumbled.end())
          grumbled.push_back(seat);
      } else {
        cycle.erase(cycle.begin() + k);
      }
    }
  }
  for (int seat : grumbled) _guests[static_cast<size_t>(seat)]->ResetGuchi(deltaTime, isRestore);
}

bool GuestViewManager::UpdateGuestSeat(bool isRestore, float restoreServedFoodsAvailableTime) {
  auto* save = SaveManager::Instance();
  if (save->ServedFoodIds.empty()) return false;
  if (!(isRestore && restoreServedFoodsAvailableTime > 0) && save->ServedFoodsAvailableTime <= 0)
    return false;
  std::vector<int> free;
  for (size_t i = 0; i < save->SeatGuestIds.size(); ++i)
    if (save->SeatGuestIds[i] == GameDef::SEAT_EXIT) free.push_back(static_cast<int>(i));
  if (free.empty()) return true;
  const int seat =
      free[static_cast<size_t>(engine::engine().random().Range(0, static_cast<int>(free.size())))];
  if (Guest* g = _guests[static_cast<size_t>(seat)]) DrawGuest(seat, *g, isRestore);
  UpdateEmptySeat();
  return true;
}

void GuestViewManager::DrawGuest(int pos, Guest& guest, bool isRestore) {
  if (GameManager::IsExitEvent) return;
  const auto id = GetAppearGuestNumber();
  if (!id) return;
  auto* save = SaveManager::Instance();
  if (!save->Guests.ContainsKey(*id)) {
    Log::Debug("新規客:No.{}", *id);
    GameManager::ShowNewGuestEvent(*id);
    save->Guests[*id] = {};
    save->Guchies[*id] = {};
    isRestore = false;
  }
  save->SeatGuestIds[static_cast<size_t>(pos)] = *id;
  guest.Init(std::nullopt, *id, isRestore);
}

std::optional<std::int32_t> GuestViewManager::GetAppearGuestNumber() {
  auto* save = SaveManager::Instance();
  if (!_model) _model = Vesk::GameModel::Instance();
  std::vector<std::int32_t> candidates = _model->GuestIds();
  auto removeAll = [&](const std::vector<std::int32_t>& ids) {
    std::erase_if(candidates, [&](std::int32_t c) {
      return std::find(ids.begin(), ids.end(), c) != ids.end();
    });
  };
  const auto& ng = _model->NgGuestIdGroupByGuestId();
  for (std::int32_t seated : save->SeatGuestIds)
    if (seated != GameDef::SEAT_EXIT)
      if (const auto* refused = ng.Find(seated)) removeAll(*refused);
  if (!save->IsGameClear) removeAll(_model->NoRevisitGuestIds());
  const auto& byFood = _model->GuestIdGroupByFavoriteFoodId();
  std::erase_if(candidates, [&](std::int32_t c) {
    for (std::int32_t food : save->ServedFoodIds)
      if (const auto* ids = byFood.Find(food);
          ids && std::find(ids->begin(), ids->end(), c) != ids->end())
        return false;
    return true;
  });
  removeAll(save->SeatGuestIds);
  if (candidates.empty()) return std::nullopt;
  return candidates[static_cast<size_t>(
      engine::engine().random().Range(0, static_cast<int>(candidates.size())))];
}

void GuestViewManager::ExitSeat(int seatIndex) {
  auto* save = SaveManager::Instance();
  save->SeatGuestIds[static_cast<size_t>(seatIndex)] = GameDef::SEAT_EXIT;
  save->GuestApperCountup = 0;
  UpdateEmptySeat();
}

bool GuestViewManager::ContainsSeat(std::int32_t guestId) const {
  const auto& ids = SaveManager::Instance()->SeatGuestIds;
  return std::find(ids.begin(), ids.end(), guestId) != ids.end();
}

Guest* GuestViewManager::GetGuestObject(std::int32_t guestId) {
  Log::Debug("guestId={}", guestId);
  for (Guest* g : _guests)
    if (g && g->GetGuestId() == guestId) return g;
  return nullptr;
}

void GuestViewManager::AddGuestCharge(std::int32_t guestId, std::int32_t price) {
  Guest* g = GetGuestObject(guestId);
  if (!g) return;
  g->AddCharge(price);
  Log::Debug("客の支払いに加算：guestId={}, price={}, 現在の支払い合計金額={}", guestId, price,
             g->GetCharge());
}

void GuestViewManager::AddGuchiCollectCount(std::int32_t guestId, std::int32_t guchiType) {
  if (Guest* g = GetGuestObject(guestId)) g->AddGuchiCollectCount(guchiType);
}

void GuestViewManager::AddSpoilGuchiCollectionCount(std::int32_t guestId) {
  if (Guest* g = GetGuestObject(guestId)) g->AddSpoilGuchiCollectionCount();
}

void GuestViewManager::AddExitEventId(std::int32_t guestId, std::int32_t exitEventId) {
  if (Guest* g = GetGuestObject(guestId)) g->AddExitEventId(exitEventId);
}

void GuestViewManager::Grey(std::int32_t guestId) {
  for (Guest* g : _guests) {
    if (!g) continue;
    if (g->BalloonLayer)
      if (auto* cg = g->BalloonLayer->GetComponent<engine::ui::CanvasGroup>()) cg->alpha = 0;
    if (g->GetGuestId() != guestId) {
      g->SetTint({0.2f, 0.2f, 0.2f, 1});
      g->IsWaitingEvent = true;
    }
  }
}

void GuestViewManager::StartGuestExitEvent(std::int32_t guestId) {
  Grey(guestId);
}

void GuestViewManager::StartCharaEnding(std::int32_t guestId) {
  Grey(guestId);
  for (Guest* g : _guests)
    if (g && g->GetGuestId() == guestId) g->StartEnding();
}

void GuestViewManager::ReleaseGlayoutGuest() {
  for (Guest* g : _guests) {
    if (!g) continue;
    if (g->BalloonLayer)
      if (auto* cg = g->BalloonLayer->GetComponent<engine::ui::CanvasGroup>()) cg->alpha = 1;
    g->SetTint({1, 1, 1, 1});
    g->IsWaitingEvent = false;
  }
}

void GuestViewManager::RemoveGuest(std::int32_t guestId) {
  for (Guest* g : _guests) {
    if (!g || g->GetGuestId() != guestId) continue;
    if (g->BalloonLayer)
      for (size_t i = 0; i < g->BalloonLayer->childCount(); ++i)
        if (auto* b = g->BalloonLayer->child(i)->GetComponent<Balloon>();
            b && b->GuestId == guestId)
          engine::Destroy(&b->object());
    g->Fadeout();
  }
}
