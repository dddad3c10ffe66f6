/*
 * Runs the stall's three seats: it restores guests and balloons from the save, seats new arrivals
 * as time passes, and steps the guests through their visits and grumbles. Start has to come first,
 * since it fills the guest table that the other calls walk. After that UpdateSeat does the work of
 * a step in a fixed order: arrivals, the guests' own updates, then the grumble cycle. Who sits
 * where is held in the save manager's SeatGuestIds, and _isEmpty caches whether a seat can take
 * someone. Guests call back through the SeatHost methods to free a seat or to grey the others
 * during a scene.
 */
#include "stall/GuestViewManager.h"

#include <algorithm>
#include <vector>

#include "data/GameDef.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "rules/ArrivalRules.h"
#include "rules/Stall.h"
#include "stall/Balloon.h"
#include "stall/EngineRandom.h"
#include "stall/GameModel.h"

using engine::Log;
using Vesk::SaveData::SaveManager;

// Start registers this object as the source of scene records, so it must be withdrawn before it
// dies. The instance check covers a shutdown in which the save manager is already gone.
void GuestViewManager::OnDestroy() {
  if (SaveManager::IsInstance()) SaveManager::Instance()->ReleaseSceneRecords(this);
}

// The list gets exactly one entry per requested seat, empty when nobody sits there, so a position
// in it stays a seat index: left, centre, right.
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
    // A caught balloon is on the bill already; restored, it would pay twice.
    if (const auto* b = _balloonLayerObj->child(i)->GetComponent<Balloon>(); b && !b->caught())
      out.push_back(b->GetSaveData());
  return out;
}

void GuestViewManager::Start() {
  _model = Vesk::GameModel::Instance();
  engine::Object* seats[] = {_guestSeatLeft, _guestSeatCenter, _guestSeatRight};
  for (int i = 0; i < 3; ++i)
    _guests[static_cast<size_t>(i)] = seats[i] ? seats[i]->GetComponent<Guest>() : nullptr;
  // The host is set before the restore because restoring can already begin a visit.
  for (Guest* g : _guests)
    if (g) g->SetSeatHost(this);
  RestoreGuestSetas();
  // Only a restored scene may be saved: a save before would write empty seats.
  SaveManager::Instance()->SetSceneRecords(this);
  UpdateEmptySeat();
}

void GuestViewManager::RestoreGuestSetas() {
  auto* save = SaveManager::Instance();
  const auto setas = save->GetSaveSeatGuests();
  // The saved record carries the guest's id, hence the -1 argument. A record whose Id is -1 counts
  // as an empty seat.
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

// A seat is open when its id is SEAT_EXIT and its guest is not waiting on a scene. The answer is
// cached, so code that changes SeatGuestIds must call this again, as UpdateGuestSeat and ExitSeat
// do.
void GuestViewManager::UpdateEmptySeat() {
  const auto& ids = SaveManager::Instance()->SeatGuestIds;
  _isEmpty = false;
  for (size_t i = 0; i < ids.size() && i < _guests.size(); ++i)
    if (ids[i] == GameDef::SEAT_EXIT && _guests[i] && !_guests[i]->IsWaitingEvent) _isEmpty = true;
}

void GuestViewManager::UpdateSeat(const rules::StallStep& step) {
  auto* save = SaveManager::Instance();
  const float interval = GameDef::GUEST_APPEAR_INTERVAL / rules::stall.flags.DebugSpeed;
  // A normal step needs food left at its end. A restore step also counts food that was there at
  // its start, so guests can still arrive for a pot that ran out during the time away.
  if ((step.potAfter > 0 || (step.isRestore && step.potBefore > 0)) && _isEmpty) {
    save->GuestApperCountup += step.step;
    // A long step can bring several arrivals. At DebugSpeed 1, a count of 8 plus a step of 15
    // gives 23: two draws, and 3 carries over to the next step.
    for (int i = 0; i < GameDef::SEAT_NUM; ++i) {
      if (save->GuestApperCountup < interval) break;
      if (!UpdateGuestSeat(step)) break;
      // Always the full 10, also at debug speed: the original design does so.
      save->GuestApperCountup -= GameDef::GUEST_APPEAR_INTERVAL;
    }
  }
  // This runs after the arrivals, so a guest seated just now also receives this step.
  for (Guest* g : _guests)
    if (g) g->UpdateGuest(step);

  // Grumbles go round in passes, one per seat and pass, and a seat drops out the first time
  // AddGuchi returns false. With two due on the right, one on the left and none in the centre,
  // pass one makes two balloons and drops the centre, pass two makes one and drops the left, and
  // pass three drops the right. The loop ends only because AddGuchi eventually refuses.
  std::vector<int> cycle = {0, 1, 2};
  std::vector<int> grumbled;
  while (!cycle.empty()) {
    // Walking backwards lets the erase below remove an entry without shifting those still to be
    // visited.
    for (int k = static_cast<int>(cycle.size()) - 1; k >= 0; --k) {
      const int seat = cycle[static_cast<size_t>(k)];
      Guest* g = _guests[static_cast<size_t>(seat)];
      if (g && g->AddGuchi(step)) {
        if (std::find(grumbled.begin(), grumbled.end(), seat) == grumbled.end())
          grumbled.push_back(seat);
      } else {
        cycle.erase(cycle.begin() + k);
      }
    }
  }
  // Waiting times restart only after the whole cycle, once per seat however often it grumbled; a
  // reset between passes would disturb grumbles still due.
  for (int seat : grumbled) _guests[static_cast<size_t>(seat)]->ResetGuchi(step);
}

// False means there is no food to come for, and the caller stops with its counted time intact.
// True means the interval is spent, even if all seats were taken.
bool GuestViewManager::UpdateGuestSeat(const rules::StallStep& step) {
  auto* save = SaveManager::Instance();
  if (save->ServedFoodIds.empty()) return false;
  if (!(step.isRestore && step.potBefore > 0) && step.potAfter <= 0) return false;
  const std::vector<int> free = rules::FreeSeats(save->SeatGuestIds);
  if (free.empty()) return true;
  EngineRandom random;
  const int seat = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
  if (Guest* g = _guests[static_cast<size_t>(seat)]) DrawGuest(seat, *g, step.isRestore);
  UpdateEmptySeat();
  return true;
}

void GuestViewManager::DrawGuest(int pos, Guest& guest, bool isRestore) {
  // Nobody new sits down while this flag is set.
  if (rules::stall.flags.IsExitEvent) return;
  const auto id = GetAppearGuestNumber();
  if (!id) return;
  auto* save = SaveManager::Instance();
  // A first-time guest gets empty entries in both tables before Init runs, and is never treated as
  // restored.
  if (!save->Guests.ContainsKey(*id)) {
    Log::Debug("新規客:No.{}", *id);
    rules::stall.events().OnNewGuest(*id);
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
  const std::vector<std::int32_t> guestIds = _model->GuestIds();
  const std::vector<std::int32_t> noRevisit = _model->NoRevisitGuestIds();
  // The view only points at the local lists and the save's data, so it must not outlive this call.
  const rules::ArrivalView view{.guestIds = &guestIds,
                                .likedBy = &_model->GuestIdGroupByFavoriteFoodId(),
                                .refuses = &_model->NgGuestIdGroupByGuestId(),
                                .noRevisit = &noRevisit,
                                .seats = &save->SeatGuestIds,
                                .pot = &save->ServedFoodIds,
                                .gameClear = save->IsGameClear};
  EngineRandom random;
  return rules::DrawArrival(view, random);
}

// Zeroing the count makes the next arrival wait a full interval from this departure.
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

// Returns null when the guest is not seated. A guest without a record reports -1, so looking up -1
// finds an unoccupied seat.
Guest* GuestViewManager::GetGuestObject(std::int32_t guestId) {
  Log::Debug("guestId={}", guestId);
  for (Guest* g : _guests)
    if (g && g->GetGuestId() == guestId) return g;
  return nullptr;
}

// The price is charged either way. A positive weight is passed on as the grumble type to count,
// while zero or less counts as spoiled.
void GuestViewManager::OnCaught(std::int32_t guestId, std::int32_t price, std::int32_t weight) {
  AddGuestCharge(guestId, price);
  if (weight > 0)
    AddGuchiCollectCount(guestId, weight);
  else
    AddSpoilGuchiCollectionCount(guestId);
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

// Balloon layers are hidden for everyone, but the guest in the scene keeps its colour and is not
// marked as waiting.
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
  // Greying comes first, so the ending starts with the other guests already dimmed.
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

// Only balloons carrying this guest's id are destroyed. SeatGuestIds is not touched here; ExitSeat
// is what frees the seat.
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
