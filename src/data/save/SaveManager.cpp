#include "data/save/SaveManager.h"

#include <algorithm>

#include "data/GameDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/PrefsUtility.h"
#include "data/save/SaveKey.h"
#include "data/save/SceneRecords.h"
#include "data/save/StoredValues.h"
#include "engine/Log.h"

namespace Vesk::SaveData {
namespace {

using engine::Log;
using K = SaveKey;

engine::PreferenceStore& Prefs() {
  return engine::Engine::Current().prefs();
}

const char* BoolText(bool b) {
  return StoredBoolText(b);
}

// A value that does not parse is reported and reads as absent.
bool ReadBool(const char* key, bool absent) {
  if (!Prefs().HasKey(key)) return absent;
  const std::string s = Prefs().GetString(key);
  if (auto b = ParseStoredBool(s)) return *b;
  PrefsUtility::ReportUnreadable(key, "not a boolean: \"" + s + "\"");
  return absent;
}

std::int64_t ReadStamp(const char* key) {
  const std::string s = Prefs().GetString(key);
  if (auto v = ParseStoredStamp(s)) return *v;
  PrefsUtility::ReportUnreadable(key, "not a decimal stamp: \"" + s + "\"");
  return 0;
}

template <class V>
OrderedMap<std::int32_t, V> ToMap(const std::vector<std::pair<std::int32_t, V>>& entries) {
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
  Load();
}

std::int32_t SaveManager::ServedFoodsPrice() const {
  const auto& foods = Json::JsonManager::Instance()->Foods();
  std::int32_t sum = 0;
  for (std::int32_t id : ServedFoodIds) {
    if (const auto* f = foods.Find(id))
      sum += f->sell_price;
    else
      Log::Error("food {} in the pot is not in the master data; it adds nothing to the price", id);
  }
  return sum;
}

void SaveManager::Load() {
  const auto* json = Json::JsonManager::Instance();
  Guchies.Clear();
  auto& p = Prefs();
  if (p.HasKey(K::PREF_KEY_SAVE_VERSION)) {
    IsSaveInited = ReadBool(K::PREF_KEY_IS_SAVE_INITED, false);
    ReleasedFoodIds = PrefsUtility::LoadList<IntList>(K::PREF_KEY_RELEASE_FOOD_IDS);
    for (const auto& [id, chara] : json->Characters())
      Guchies[id] =
          ToMap(PrefsUtility::LoadDict<GuchiDict>(K::PREF_KEY_RELEASE_GUCHI_ + std::to_string(id)));
    Guests = ToMap(PrefsUtility::LoadDict<GuestDict>(K::PREF_KEY_RELEASE_GUEST));
    SystemMenu.isBgmDisabled = ReadBool(K::PREF_KEY_IS_BGM, false);
    SystemMenu.isSeDisabled = ReadBool(K::PREF_KEY_IS_SE, false);
    SystemMenu.isNotificationDisabled = ReadBool(K::PREF_KEY_IS_NOTIFICATION, false);
    Money = p.GetInt(K::PREF_KEY_MONEY);
    SeatGuestIds = PrefsUtility::LoadList<IntList>(K::PREF_KEY_SEAT_GUEST_IDS);
    ServedFoodIds = PrefsUtility::LoadList<IntList>(K::PREF_KEY_SERVED_FOOD_IDS);
    ServedFoodsAvailableTime = p.GetFloat(K::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME);
    GuestApperCountup = p.GetFloat(K::PREF_KEY_GUEST_APPER_COUNTUP);
    Time = p.HasKey(K::PREF_KEY_GAME_TIME) ? ReadStamp(K::PREF_KEY_GAME_TIME) : 0;
    IsGameClear = ReadBool(K::PREF_KEY_IS_GAME_CLEAR, false);
    IsReview = ReadBool(K::PREF_KEY_IS_REVEW, true);
    ReviewCount = p.GetInt(K::PREF_KEY_REVIEW_COUNT);
    if (SeatGuestIds.size() != GameDef::SEAT_NUM) {
      // Every save writes three seats; anything else cannot seat guests.
      if (!SeatGuestIds.empty() || p.HasKey(K::PREF_KEY_SEAT_GUEST_IDS))
        PrefsUtility::ReportUnreadable(
            K::PREF_KEY_SEAT_GUEST_IDS,
            "expected 3 seats, found " + std::to_string(SeatGuestIds.size()));
      ResetSeat();
    }
    return;
  }
  IsSaveInited = false;
  ReleasedFoodIds.clear();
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

void SaveManager::Save(bool isGameManager) {
  if (_isSaveing) return;
  Log::Debug("SaveManager: Save");
  _isSaveing = true;
  try {
    auto& p = Prefs();
    p.SetInt(K::PREF_KEY_SAVE_VERSION, SAVE_VERSION);
    p.SetString(K::PREF_KEY_IS_SAVE_INITED, BoolText(IsSaveInited));
    PrefsUtility::SaveList(K::PREF_KEY_RELEASE_FOOD_IDS, ReleasedFoodIds);
    for (const auto& [id, dict] : Guchies)
      PrefsUtility::SaveDict(K::PREF_KEY_RELEASE_GUCHI_ + std::to_string(id), ToEntries(dict));
    PrefsUtility::SaveDict(K::PREF_KEY_RELEASE_GUEST, ToEntries(Guests));
    p.SetString(K::PREF_KEY_IS_BGM, BoolText(SystemMenu.isBgmDisabled));
    p.SetString(K::PREF_KEY_IS_SE, BoolText(SystemMenu.isSeDisabled));
    p.SetString(K::PREF_KEY_IS_NOTIFICATION, BoolText(SystemMenu.isNotificationDisabled));
    p.SetInt(K::PREF_KEY_MONEY, Money);
    PrefsUtility::SaveList(K::PREF_KEY_SEAT_GUEST_IDS, SeatGuestIds);
    if (isGameManager && IsSceneRestored) SaveScene();
    PrefsUtility::SaveList(K::PREF_KEY_SERVED_FOOD_IDS, ServedFoodIds);
    p.SetFloat(K::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME, ServedFoodsAvailableTime);
    p.SetFloat(K::PREF_KEY_GUEST_APPER_COUNTUP, GuestApperCountup);
    // Before the scene has restored, the absence since the loaded stamp is still due.
    const bool absenceDue = isGameManager && !IsSceneRestored && Time != 0;
    p.SetString(K::PREF_KEY_GAME_TIME,
                std::to_string(absenceDue ? Time : Utility::GetCurrentDateTime()));
    p.SetString(K::PREF_KEY_IS_GAME_CLEAR, BoolText(IsGameClear));
    p.SetString(K::PREF_KEY_IS_REVEW, BoolText(IsReview));
    p.SetInt(K::PREF_KEY_REVIEW_COUNT, ReviewCount);
    p.Save();
    Log::Debug("セーブした");
  } catch (const std::exception& e) {
    Log::Error("save failed: {}", e.what());
  }
  _isSaveing = false;
}

void SaveManager::SaveScene() {
  auto& eng = engine::Engine::Current();
  SeatList seats;
  const char* names[] = {"GuestSeatLeft", "GuestSeatCenter", "GuestSeatRight"};
  for (size_t i = 0; i < SeatGuestIds.size(); ++i) {
    engine::Object* seat = i < 3 ? eng.Find(names[i]) : nullptr;
    const auto* source = seat ? seat->GetComponent<SeatRecordSource>() : nullptr;
    if (!source) {
      Log::Error("save: no guest on seat object {}", i < 3 ? names[i] : "(none)");
      seats.emplace_back(std::nullopt);
      continue;
    }
    const Entity::GuestSeta* seta = source->SaveSeta();
    seats.push_back(seta ? std::optional(*seta) : std::nullopt);
  }
  PrefsUtility::SaveList(K::PREF_KEY_SEAT_GUEST_SEATS, seats);

  BalloonList balloons;
  if (engine::Object* layer = eng.Find("BalloonLayer")) {
    for (size_t i = 0; i < layer->childCount(); ++i)
      if (const auto* b = layer->child(i)->GetComponent<BalloonRecordSource>())
        balloons.push_back(b->GetSaveData());
  } else {
    Log::Error("save: no BalloonLayer in the scene");
  }
  SaveBalloons(balloons);
}

void SaveManager::AutoSave(float deltaTime) {
  _autoSaveTime += deltaTime;
  if (_autoSaveTime < static_cast<float>(AUTO_SAVE_SPAN)) return;
  _autoSaveTime = 0;
  Log::Debug("自動セーブを開始");
  Save(true);
  Log::Debug("自動セーブを終了");
}

void SaveManager::OnApplicationQuit() {
  Log::Debug("SaveManager::OnApplicationQuit");
  if (engine::Engine::Current().Find("GameManager")) Save(true);
}

void SaveManager::OnApplicationPause(bool pauseStatus) {
  Log::Debug("SaveManager::OnApplicationPause pauseStatus={}", pauseStatus ? "True" : "False");
  if (pauseStatus && engine::Engine::Current().Find("GameManager")) Save(true);
}

void SaveManager::LoadReturnFromPause() {
  if (Prefs().HasKey(K::PREF_KEY_GAME_TIME)) Time = ReadStamp(K::PREF_KEY_GAME_TIME);
}

void SaveManager::SaveReview() {
  Prefs().SetString(K::PREF_KEY_IS_REVEW, BoolText(IsReview));
  Prefs().SetInt(K::PREF_KEY_REVIEW_COUNT, ReviewCount);
  Prefs().Save();
}

void SaveManager::ResetSeat() {
  SeatGuestIds.assign(GameDef::SEAT_NUM, GameDef::SEAT_EXIT);
}

void SaveManager::FirstLaunch() {
  IsSaveInited = true;
  ServedFoodsAvailableTime = GameDef::ODEN_MAX;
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
  if (seatIndex < 0 || seatIndex >= GameDef::SEAT_NUM) {
    Log::Error("no seat {}", seatIndex);
    return;
  }
  if (seats.size() < GameDef::SEAT_NUM) seats.resize(GameDef::SEAT_NUM);
  seats[static_cast<size_t>(seatIndex)] = DebugGetSeta(guestId);
  PrefsUtility::SaveList(K::PREF_KEY_SEAT_GUEST_SEATS, seats);
  if (SeatGuestIds.size() < GameDef::SEAT_NUM) ResetSeat();
  SeatGuestIds[static_cast<size_t>(seatIndex)] = guestId;
}

}  // namespace Vesk::SaveData
