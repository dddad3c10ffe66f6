/*
 * Holds the running save state and moves it to and from the preference store, driven by the
 * SaveFields table. Awake calls Load, which first drops records the game cannot use and then fills
 * each field from its key, or sets up a new game when no version key exists. Save walks the same
 * table, sets the values and flushes the store once at the end; AutoSave, quitting and pausing all
 * lead to it. Seats and balloons belong to the main scene, so they are written only after it has
 * registered its records through SetSceneRecords.
 */
#include "data/save/SaveManager.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "data/GameDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/PrefsUtility.h"
#include "data/save/SaveFields.h"
#include "data/save/SaveKey.h"
#include "data/save/SceneRecords.h"
#include "data/save/StateCheck.h"
#include "data/save/StoredValues.h"
#include "engine/Log.h"

namespace Vesk::SaveData {
namespace {

using engine::Log;
using K = SaveKey;

engine::PreferenceStore& Prefs() {
  return engine::Engine::Current().prefs();
}

// A stamp that does not parse is reported and read as 0, which Save treats as having no loaded
// stamp.
std::int64_t ReadStamp(const char* key) {
  const std::string s = Prefs().GetString(key);
  if (auto v = ParseStoredStamp(s)) return *v;
  PrefsUtility::ReportUnreadable(key, "not a decimal stamp within the calendar: \"" + s + "\"");
  return 0;
}

template <class V>
OrderedMap<std::int32_t, V> ToMap(const std::vector<std::pair<std::int32_t, V>>& entries) {
  // A key that occurs twice in the entries keeps its later value.
  OrderedMap<std::int32_t, V> m;
  for (const auto& [k, v] : entries) m[k] = v;
  return m;
}
template <class V>
std::vector<std::pair<std::int32_t, V>> ToEntries(const OrderedMap<std::int32_t, V>& m) {
  return m.entries();
}

}  // namespace

void SaveManager::Awake() {
  // Replaces the singleton step: found by the first lookup, no duplicate check.
  _autoSaveTime = 0;
  SetInstance();  // found at once, so later bootstraps create no second system object
  // Load uses JsonManager's instance without a null check, so the master data must be available
  // before Awake runs.
  Load();
}

std::int32_t SaveManager::ServedFoodsPrice() const {
  const auto& foods = Json::JsonManager::Instance()->Foods();
  // Summed in 64 bits so that the clamp sees the true total: two foods at 1,500,000,000 make
  // 3,000,000,000, which is returned as 2,147,483,647 instead of wrapping negative.
  std::int64_t sum = 0;
  for (std::int32_t id : ServedFoodIds) {
    if (const auto* f = foods.Find(id))
      sum += f->sell_price;
    else
      Log::Error("food {} in the pot is not in the master data; it adds nothing to the price", id);
  }
  // The data check keeps a pot of distinct foods in range; a stored pot may repeat them.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

void SaveManager::Load() {
  const auto* json = Json::JsonManager::Instance();
  // Cleared before the branch because only the path with a stored save refills it; a new game
  // keeps it empty.
  Guchies.Clear();
  auto& p = Prefs();
  // Rows the store could not read at all are lost to every key: keep the file.
  for (const auto& row : p.unreadableRows()) PrefsUtility::ReportUnreadable(row.key, row.reason);
  // Only the presence of the version key counts here; its number is not compared.
  if (p.HasKey(K::PREF_KEY_SAVE_VERSION)) {
    // Must come before the loop, so that the fields load from the repaired store.
    DropWhatTheGameCannotUse();
    for (const SaveField& f : SaveFields()) {
      // The ids come from the master data, not from the store: each character gets an entry, an
      // empty one when its key is absent, and a stored key for an id outside the master data is
      // not loaded.
      if (f.scope == SaveScope::kPerGuest)
        for (const auto& [id, chara] : json->Characters())
          Guchies[id] = ToMap(PrefsUtility::LoadDict<GuchiDict>(f.key + std::to_string(id)));
      if (f.scope == SaveScope::kState) LoadField(f);
    }
    // An absent or rejected seat list arrives here empty. Resetting it keeps the rule that
    // SeatGuestIds has SEAT_NUM entries after Load, on both paths.
    if (SeatGuestIds.size() != GameDef::SEAT_NUM) ResetSeat();  // reported by LoadField
    return;
  }
  IsSaveInited = false;
  ReleasedFoodIds.clear();
  // Foods whose release condition is zero or less are available from the start.
  for (const auto& [id, food] : json->Foods())
    if (food.release_conditions <= 0) ReleasedFoodIds.push_back(id);
  Guests.Clear();
  ResetSeat();
  ServedFoodsAvailableTime = 0;
  ServedFoodIds.clear();
  GuestApperCountup = 0;
  Time = 0;
  IsGameClear = false;
  IsReview = true;
  ReviewCount = 0;
}

void SaveManager::DropWhatTheGameCannotUse() {
  auto& p = Prefs();
  const auto checked = CheckState(p.Entries(), Json::JsonManager::Instance()->data());
  if (checked.problems.empty()) return;
  // The copy before the change: what is dropped survives the next save there.
  const auto copy = p.KeepCopy("records the game cannot use");
  const std::string kept =
      copy ? "the store is kept as " + copy->string() : "no copy could be kept";
  for (const auto& problem : checked.problems)
    Log::Error("save key {} in {} cannot be used ({}); dropped, {}",
               problem.key + (problem.where.empty() ? "" : " " + problem.where), p.file().string(),
               problem.reason, kept);
  // An entry with a value replaces the stored text; one without a value removes the key, which
  // then loads as absent.
  for (const auto& [key, value] : checked.repaired) {
    if (value)
      p.SetString(key, *value);
    else
      p.DeleteKey(key);
  }
}

void SaveManager::LoadField(const SaveField& f) {
  const auto stored = Prefs().Get(f.key);
  // When use is true, ValueProblem has accepted the value, so the std::get calls and the
  // dereferenced parse results below have something to read. An absent key gives the default
  // silently; a rejected value gives the same default after a report.
  std::string problem = stored ? ValueProblem(f, *stored) : std::string();
  if (!problem.empty()) PrefsUtility::ReportUnreadable(f.key, problem);
  const bool use = stored && problem.empty();
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (!std::is_same_v<M, std::monostate>) {
          auto& field = member(*this);
          using F = std::remove_reference_t<decltype(field)>;
          // The field's type picks the conversion at compile time. The last else takes the one
          // remaining alternative, the Guests map, so a new type in SaveField::Member needs its
          // own branch both here and in StoreField.
          if constexpr (std::is_same_v<F, bool>)
            field = use ? *ParseStoredBool(std::get<std::string>(*stored)) : f.absentBool;
          else if constexpr (std::is_same_v<F, std::int32_t>)
            field = use ? std::get<int>(*stored) : 0;
          else if constexpr (std::is_same_v<F, float>)
            field = use ? std::get<float>(*stored) : 0.0f;
          else if constexpr (std::is_same_v<F, std::int64_t>)
            field = use ? *ParseStoredStamp(std::get<std::string>(*stored)) : 0;
          else if constexpr (std::is_same_v<F, IntList>)
            field = use ? StoredCollections::Deserialize<IntList>(std::get<std::string>(*stored))
                        : IntList{};
          else
            field = use ? ToMap(StoredCollections::Deserialize<GuestDict>(
                              std::get<std::string>(*stored)))
                        : F{};
        }
      },
      f.member);
}

void SaveManager::StoreField(const SaveField& f, bool keepStamp) {
  auto& p = Prefs();
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (!std::is_same_v<M, std::monostate>) {
          const auto& field = member(*this);
          using F = std::remove_cvref_t<decltype(field)>;
          if constexpr (std::is_same_v<F, bool>)
            p.SetString(f.key, StoredBoolText(field));
          else if constexpr (std::is_same_v<F, std::int32_t>)
            p.SetInt(f.key, field);
          else if constexpr (std::is_same_v<F, float>)
            p.SetFloat(f.key, field);
          else if constexpr (std::is_same_v<F, std::int64_t>)
            // A stamp is the moment of saving; the field keeps the loaded one.
            p.SetString(f.key, std::to_string(keepStamp ? field : Utility::GetCurrentDateTime()));
          else if constexpr (std::is_same_v<F, IntList>)
            PrefsUtility::SaveList(f.key, field);
          else
            PrefsUtility::SaveDict(f.key, ToEntries(field));
        }
      },
      f.member);
}

void SaveManager::Save(bool isGameManager) {
  // A call that arrives while a save is running returns at once and is not queued.
  if (_isSaveing) return;
  Log::Debug("SaveManager: Save");
  _isSaveing = true;
  try {
    auto& p = Prefs();
    // Before the main scene has restored (it hands over its records then), the
    // stored seats and balloons stay and so does the loaded stamp: the absence
    // since it is still due.
    const bool keepStamp = isGameManager && !_sceneRecords && Time != 0;
    for (const SaveField& f : SaveFields()) {
      switch (f.scope) {
        case SaveScope::kVersion:
          p.SetInt(f.key, SAVE_VERSION);
          break;
        case SaveScope::kPerGuest:
          // Unlike Load, this walks the entries held in memory, one key per guest id.
          for (const auto& [id, dict] : Guchies)
            PrefsUtility::SaveDict(f.key + std::to_string(id), ToEntries(dict));
          break;
        case SaveScope::kScene:
          // Save(false) leaves the seat and balloon keys as they are in the store.
          if (isGameManager) SaveScene(f);
          break;
        case SaveScope::kState:
          StoreField(f, keepStamp);
          break;
      }
    }
    // Flushed once after all fields are set; an exception in the loop skips this flush.
    FlushStore();
    Log::Debug("セーブした");
  } catch (const std::exception& e) {
    Log::Error("save failed: {}", e.what());
  }
  // Also reached after a caught failure, so one failed save does not block later ones.
  _isSaveing = false;
}

void SaveManager::FlushStore() {
  // A full disk may clear up; after a second failure the changes stay pending
  // for the next save and the last good save stays on disk.
  try {
    Prefs().Save();
  } catch (const engine::StoreError& e) {
    Log::Error("save failed, trying once more: {}", e.what());
    // A second StoreError leaves this method; Save and SaveReview both catch and log it.
    Prefs().Save();
  }
}

// The pointer is borrowed, not owned: the caller must release it before the records are destroyed,
// or the next SaveScene would use a dead object.
void SaveManager::SetSceneRecords(const SceneRecords* records) {
  _sceneRecords = records;
}
void SaveManager::ReleaseSceneRecords(const SceneRecords* records) {
  // Clears the pointer only for its current owner. If a new scene registers before the old one
  // releases, the old one's call leaves the new records in place.
  if (_sceneRecords == records) _sceneRecords = nullptr;
}

void SaveManager::SaveScene(const SaveField& f) {
  if (!_sceneRecords) {
    Log::Debug("save: the main scene has not restored its seats and balloons yet; {} is kept",
               f.key);
    return;
  }
  // Any scene key that is not the seat list is taken to be the balloons, so a third scene key
  // needs its own branch.
  if (f.collection == CollectionType::ListSeta)
    PrefsUtility::SaveList(f.key, _sceneRecords->SaveSeatRecords(SeatGuestIds.size()));
  else
    SaveBalloons(_sceneRecords->SaveBalloonRecords());
}

void SaveManager::AutoSave(float deltaTime) {
  _autoSaveTime += deltaTime;
  // A negative value means no early save is waiting. This countdown is separate from the regular
  // span and does not restart it, so a single call can save twice.
  if (_saveSoonIn >= 0) {
    _saveSoonIn -= deltaTime;
    if (_saveSoonIn <= 0) {
      _saveSoonIn = -1;
      Save(true);
    }
  }
  if (_autoSaveTime < static_cast<float>(AUTO_SAVE_SPAN)) return;
  // Restarts from zero, so time beyond the span is dropped rather than carried over.
  _autoSaveTime = 0;
  Log::Debug("自動セーブを開始");
  Save(true);
  Log::Debug("自動セーブを終了");
}

void SaveManager::SaveSoon() {
  // A request that is already waiting keeps its deadline, so repeated calls cannot keep pushing
  // the save back.
  if (_saveSoonIn < 0) _saveSoonIn = SAVE_SOON_DELAY;
}

void SaveManager::OnApplicationQuit() {
  Log::Debug("SaveManager::OnApplicationQuit");
  // Without a GameManager object in the engine nothing is saved on quitting; the pause handler has
  // the same condition.
  if (engine::Engine::Current().Find("GameManager")) Save(true);
}

void SaveManager::OnApplicationPause(bool pauseStatus) {
  Log::Debug("SaveManager::OnApplicationPause pauseStatus={}", pauseStatus ? "True" : "False");
  // Saves when the pause begins, not when it ends.
  if (pauseStatus && engine::Engine::Current().Find("GameManager")) Save(true);
}

void SaveManager::LoadReturnFromPause() {
  // Save writes the current time without updating the Time member, so the stamp is read back from
  // the store. An absent key leaves Time unchanged.
  if (Prefs().HasKey(K::PREF_KEY_GAME_TIME)) Time = ReadStamp(K::PREF_KEY_GAME_TIME);
}

void SaveManager::SaveReview() {
  // Sets just the two review keys instead of walking the table, so the stored game time and scene
  // records are not renewed by a review answer.
  Prefs().SetString(K::PREF_KEY_IS_REVEW, StoredBoolText(IsReview));
  Prefs().SetInt(K::PREF_KEY_REVIEW_COUNT, ReviewCount);
  try {
    FlushStore();
  } catch (const engine::StoreError& e) {
    Log::Error("saving the review answer failed: {}", e.what());
  }
}

void SaveManager::ResetSeat() {
  SeatGuestIds.assign(GameDef::SEAT_NUM, GameDef::SEAT_EXIT);
}

void SaveManager::FirstLaunch() {
  IsSaveInited = true;
  FillPot();
  ServedFoodIds = {1, 2, 3};
}

void SaveManager::SaveBalloons(const BalloonList& list) {
  PrefsUtility::SaveList(K::PREF_KEY_BALLOONS, list);
}
BalloonList SaveManager::GetSaveBalloons() {
  return PrefsUtility::LoadList<BalloonList>(K::PREF_KEY_BALLOONS);
}
void SaveManager::DeleteBalloons() {
  Prefs().DeleteKey(K::PREF_KEY_BALLOONS);
}
SeatList SaveManager::GetSaveSeatGuests() {
  return PrefsUtility::LoadList<SeatList>(K::PREF_KEY_SEAT_GUEST_SEATS);
}

// Fixed sample values for the debug calls below; only the guest id varies.
Entity::GuestSeta SaveManager::DebugGetSeta(std::int32_t guestId) {
  Entity::GuestSeta s;
  s.Id = guestId;
  s.Energy = 0;
  s.Pop = 20;
  s.Collection = 19;
  s.Charge = 100;
  s.WaitingTime = 60;
  s.StayTime = 10800;
  s.IsFirstGuchiPop = false;
  s.ExitEventGuchiId = -1;
  s.FeelLv = Json::Entity::PopLevel::LV1;
  return s;
}

void SaveManager::DebugSaveGuestSeat(std::int32_t guestId) {
  SeatList seats = {std::nullopt, DebugGetSeta(guestId), std::nullopt};
  PrefsUtility::SaveList(K::PREF_KEY_SEAT_GUEST_SEATS, seats);
}

void SaveManager::DebugSaveGuestSeat(std::int32_t guestId, std::int32_t seatIndex) {
  SeatList seats = Prefs().HasKey(K::PREF_KEY_SEAT_GUEST_SEATS)
                       ? GetSaveSeatGuests()
                       : SeatList(GameDef::SEAT_NUM, std::nullopt);
  // Checked before the index is used and before either list is changed; a bad index only logs.
  if (seatIndex < 0 || seatIndex >= GameDef::SEAT_NUM) {
    Log::Error("no seat {}", seatIndex);
    return;
  }
  // A stored list that is too short is padded with empty seats, which makes the checked index
  // valid for it.
  if (seats.size() < GameDef::SEAT_NUM) seats.resize(GameDef::SEAT_NUM);
  seats[static_cast<size_t>(seatIndex)] = DebugGetSeta(guestId);
  PrefsUtility::SaveList(K::PREF_KEY_SEAT_GUEST_SEATS, seats);
  if (SeatGuestIds.size() < GameDef::SEAT_NUM) ResetSeat();
  // The seat record above is already set in the preference store, while this id changes in memory
  // only until the next Save.
  SeatGuestIds[static_cast<size_t>(seatIndex)] = guestId;
}

}  // namespace Vesk::SaveData
