/*
 * Runs the counter scene. Each frame it turns the frame time, or the gap since a saved time stamp,
 * into one step, then passes that step to the pot, the balloons, the seats and the reward button
 * in that order. The stall's rules call back into it as their event sink, and it answers with
 * popups, text updates and queued endings. Its popup and money functions are static and reach the
 * scene through class-wide references that Awake fills, so Awake must have run before they can
 * show something. Endings wait in a queue until no other scene is loaded on top.
 */
#include "stall/GameManager.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "data/GameDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "platform/notification/LocalNotification.h"
#include "platform/sound/SoundManager.h"
#include "screens/ending/IntentBuilder.h"
#include "screens/ending/UIController.h"
#include "screens/navigation/BackKeyMenu.h"
#include "services/ads/GoogleAdsMob.h"
#include "stall/Balloon.h"
#include "stall/GuestViewManager.h"
#include "stall/MoneyText.h"
#include "stall/popups/LevelUp.h"
#include "stall/popups/NewFood.h"
#include "stall/popups/NewGuchi.h"
#include "stall/popups/NewGuest.h"
#include "stall/reward/RewardButton.h"

using engine::Log;
using Vesk::Json::JsonManager;
using Vesk::SaveData::SaveManager;

void GameManager::Awake() {
  // A second instance removes itself before it touches the event sink or the class-wide
  // references, which keep pointing at the first one.
  if (Instance() != this) {
    engine::Destroy(this);
    return;
  }
  rules::stall.SetEvents(this);
  // A main scene starts with none of the previous one's popups or scenes.
  ResetEventFlags();
  // The static functions below reach the scene through these class-wide copies. They outlive a
  // scene, so each new one has to fill them again, and the badge reference must be set before
  // UpdateOyajiDiaryNewImage uses it further down.
  _popupLayer = _popupLayerObj;
  _moneyText = _moneyTextObj ? _moneyTextObj->GetComponent<MoneyText>() : nullptr;
  _guchiPopup = _guchiPopupTemplate;
  _guestPopup = _guestPopupTemplate;
  _foodPopup = _foodPopupTemplate;
  _levelupPopup = _levelupPopupTemplate;
  _welcomeBackPopup = _welcomeBackTemplate;
  _oyajiDiaryNew = _oyajiDiaryNewImage;
  _rewardButton = _rewardButtonTemplate;
  auto& prefs = engine::engine().prefs();
  // A stored value of 1 gives a speed of 10; a missing or different value gives 1. Guests divide
  // their stay time by this number in their own Awake.
  DebugSpeed = prefs.GetInt("isHighSpeedMode") == 1 ? 10.0f : 1.0f;
  _guestViewManager =
      _guestViewManagerObj ? _guestViewManagerObj->GetComponent<GuestViewManager>() : nullptr;
  _endingGuests.clear();
  UpdateOyajiDiaryNewImage();
  // In the screens' layer, so the back key goes to the help and not to the quit dialog.
  if (!SaveManager::Instance()->IsSaveInited && _helpTemplate)
    engine::Instantiate(_helpTemplate, _tabCanvasLayerTransform);
}

void GameManager::Start() {
  UpdateMoneyText();
  UpdateGameSystem();
  engine::engine().timers().Interval(object(), 1.0f, [this] { UpdateGameSystem(); });
}

void GameManager::UpdateGameSystem() {
  // The pot level as a share of its maximum: with a quarter of ODEN_MAX left this gives 0.25,
  // which drives both the gauge and the number of visible pieces.
  const float odenAvailable = SaveManager::Instance()->ServedFoodsAvailableTime / GameDef::ODEN_MAX;
  UpdatePotSprite(odenAvailable);
  if (_odenGaugeSlider) _odenGaugeSlider->SetValue(odenAvailable);
}

// The order inside matters: the step is computed from the old pot level, the pot is written next,
// and balloons and seats then work from the new state. The absence report comes after the seats
// because it compares them with their earlier occupants, and the autosave runs last so that it
// sees the finished frame.
void GameManager::Update() {
  auto* save = SaveManager::Instance();
  auto& eng = engine::engine();
  // Stays empty while there is no time stamp, which tells MakeStep that this is a frame without an
  // absence to consider.
  std::optional<float> gap;
  if (save->Time != 0) {
    // Once per stamp: a stamp that waits would log this every frame.
    if (save->Time != _loggedTime) Log::Debug("save.Time={}", save->Time);
    _loggedTime = save->Time;
    gap = Vesk::Utility::GetDiffCurrentDateTime(save->Time);
  }
  const rules::StallStep step =
      rules::MakeStep(eng.time().deltaTime, gap, save->ServedFoodsAvailableTime, IsFever);
  // Clearing the stamp makes the replay happen once; if it stayed, the next frame would compute a
  // gap from it again.
  if (step.isRestore) {
    Log::Debug("DiffTIme={}", step.away);
    save->Time = 0;
  }
  // A copy, not a reference: UpdateSeat may change the seats below, and ReportAbsence needs the
  // old occupants to find the newcomers.
  const std::vector<std::int32_t> seatedBefore = save->SeatGuestIds;
  save->ServedFoodsAvailableTime = step.potAfter;

  // Existing balloons move before the seats are updated, so a balloon that a guest adds during
  // this frame is not advanced by the same step as well.
  if (_balloonLayer) {
    for (size_t i = 0; i < _balloonLayer->childCount(); ++i)
      if (auto* b = _balloonLayer->child(i)->GetComponent<Balloon>()) b->UpdateBalloon(step.step);
  }
  if (auto* gvm = _guestViewManager.get()) gvm->UpdateSeat(step);
  if (step.isRestore && step.away >= WelcomeBack::kMinAway)
    ShowWelcomeBackEvent(ReportAbsence(step.away, seatedBefore, step.potBefore));
  GuchiDuration += step.dt;
  if (_rewardButton) _rewardButton->UpdateReward(step.dt);

  // An ending's scene raises the scene count above 1. Once that is seen the request has been
  // fulfilled, and the count itself blocks the next ending until the scene is gone again.
  if (_endingRequested && eng.sceneCount() > 1) _endingRequested = false;
  if (!_endingGuests.empty() && eng.sceneCount() == 1 && !_endingRequested) {
    const std::int32_t id = _endingGuests.front();
    _endingGuests.pop_front();
    ShowEndingScroll(id);
  }

  // The back key counts here only while the tab layer holds exactly one child and no popup is
  // open. The first press opens the dialog and a second press closes it.
  if (_tabCanvasLayerTransform && _tabCanvasLayerTransform->childCount() == 1 && _popupLayer &&
      _popupLayer->childCount() == 0 && _backKeyMenuTemplate && Vesk::Utility::IsDownBackKey()) {
    if (!_backKeyMenu) {
      if (_topCanvas) _backKeyMenu = engine::Instantiate(_backKeyMenuTemplate, _topCanvas);
      if (auto* menu = _backKeyMenu ? _backKeyMenu->GetComponent<BackKeyMenu>() : nullptr) {
        const auto* text = JsonManager::Instance()->System().Find("RETURN_TITLE_TEXT");
        menu->SetBackKeyMenu(text ? *text : "", [self = engine::Ref<GameManager>(this)] {
          if (auto* gm = self.get()) gm->LoadTitle();
        });
      }
    } else {
      engine::Destroy(_backKeyMenu.get());
      _backKeyMenu.reset();
    }
  }
  save->AutoSave(step.dt);
}

void GameManager::OnDestroy() {
  rules::stall.ReleaseEvents(this);
}

// Going to the background writes the save before the reminder is scheduled. Coming back lets the
// save manager take up the absence first, and the following Update replays it if a time stamp is
// set.
void GameManager::OnApplicationPause(bool pauseStatus) {
  auto* save = SaveManager::Instance();
  if (pauseStatus) {
    Log::Debug("バックグラウンドへ移行する");
    save->Save(true);
    AddLocalNotification();
  } else {
    Log::Debug("バックグラウンドから復帰する");
    save->LoadReturnFromPause();
    if (_rewardButton) _rewardButton->OnAppForeground();
  }
}

void GameManager::OnApplicationQuit() {
  // The save state writes the quit save itself; the reminder follows the same rules as a pause.
  AddLocalNotification();
}

void GameManager::LoadTitle() {
  if (auto* ads = GoogleAdsMob::Instance()) ads->HideBanner();
  // Saved before the scene change, so whatever a caller has just altered, such as the reset
  // ReviewCount after the last ending, is written too.
  SaveManager::Instance()->Save(true);
  engine::engine().LoadScene(TitleSceneName);
  engine::Destroy(&object());
}

// ---- popups -----------------------------------------------------------------

namespace {
// Creates a popup in the layer and returns its component. The result is null when the template,
// the layer or the component is missing, so callers have to test it before they call Show.
template <class Popup>
Popup* MakePopup(const engine::Template& tpl, const engine::Ref<engine::Object>& layer) {
  if (!tpl || !layer) {
    Log::Error("popup requested without a popup layer or template");
    return nullptr;
  }
  engine::Object* o = engine::Instantiate(tpl, layer.get());
  return o ? o->GetComponent<Popup>() : nullptr;
}
}  // namespace

void GameManager::ShowNewGuchiEvent(std::int32_t guestId, const std::string& title,
                                    const std::string& detail, std::int32_t type1,
                                    std::int32_t type2) {
  if (auto* p = MakePopup<NewGuchi>(_guchiPopup, _popupLayer))
    p->Show(guestId, title, detail, type1, type2);
  // The badge is refreshed even if no popup could be built, since it depends on the saved records
  // and not on the popup.
  UpdateOyajiDiaryNewImage();
}

void GameManager::OnNewGuchi(std::int32_t guestId, const std::string& title,
                             const std::string& detail, std::int32_t balloonType,
                             std::int32_t maxLevel) {
  ShowNewGuchiEvent(guestId, title, detail, balloonType, maxLevel);
}

void GameManager::OnCaught(std::int32_t guestId, std::int32_t price, std::int32_t weight) {
  if (auto* gvm = _guestViewManager.get()) gvm->OnCaught(guestId, price, weight);
}

void GameManager::OnPartingWordsDrawn(std::int32_t guestId, std::int32_t guchiId) {
  if (auto* gvm = _guestViewManager.get()) gvm->AddExitEventId(guestId, guchiId);
}

void GameManager::ShowNewGuestEvent(std::int32_t guestId) {
  WaitingPopupCount += 1;
  const auto& c = JsonManager::Instance()->Characters().at(guestId);
  if (auto* p = MakePopup<NewGuest>(_guestPopup, _popupLayer)) p->Show(guestId, c.name, c.profile);
}

void GameManager::ShowNewFoodEvent(std::int32_t foodId, const std::string& title,
                                   const std::string& detail) {
  WaitingPopupCount += 1;
  if (auto* p = MakePopup<NewFood>(_foodPopup, _popupLayer)) p->Show(foodId, title, detail);
}

// Compares the seats before and after the replay, position by position. With seats {3, -1} before
// and {3, 7} after, only guest 7 is reported: 3 was already in that seat, and a negative id is an
// empty seat. It must run after UpdateSeat, and it counts the balloons that are neither caught nor
// special.
WelcomeBack::Report GameManager::ReportAbsence(float away,
                                               const std::vector<std::int32_t>& seatedBefore,
                                               float potBefore) const {
  auto* save = SaveManager::Instance();
  WelcomeBack::Report r;
  r.awaySeconds = static_cast<std::int64_t>(away);
  for (size_t i = 0; i < save->SeatGuestIds.size(); ++i) {
    const std::int32_t id = save->SeatGuestIds[i];
    const bool wasThere = i < seatedBefore.size() && seatedBefore[i] == id;
    if (id >= 0 && !wasThere) r.guests.push_back(id);
  }
  if (_balloonLayer)
    for (size_t i = 0; i < _balloonLayer->childCount(); ++i)
      if (auto* b = _balloonLayer->child(i)->GetComponent<Balloon>())
        r.balloons += !b->caught() && !b->IsExitEventGuchi ? 1 : 0;
  // The pot level is a number of seconds, so the level before the absence doubles as the time
  // until the pot ran dry: 600 before a long absence reports 600. A negative level is reported as
  // 0.
  if (save->ServedFoodsAvailableTime <= 0) r.potEmptiedAfter = std::max(0.0f, potBefore);
  return r;
}

void GameManager::ShowWelcomeBackEvent(const WelcomeBack::Report& report) {
  if (!_welcomeBackPopup) return;  // a scene built without the card
  // One card at a time: a later absence adds to the one that waits or shows.
  if (engine::Object* layer = _popupLayer.get())
    for (size_t i = 0; i < layer->childCount(); ++i)
      if (auto* card = layer->child(i)->GetComponent<WelcomeBack>(); card && card->Open()) {
        card->Merge(report);
        return;
      }
  if (auto* p = MakePopup<WelcomeBack>(_welcomeBackPopup, _popupLayer)) p->Show(report);
}

void GameManager::ShowLevelUpEvent(std::int32_t guestId, std::int32_t level) {
  WaitingPopupCount += 1;
  const auto* msg = JsonManager::Instance()->System().Find("GUEST_LEVEL_UP_DETAIL");
  if (auto* p = MakePopup<LevelUp>(_levelupPopup, _popupLayer))
    p->Show(guestId, msg ? *msg : "", level);
}

// ---- money and pot ------------------------------------------------------------

void GameManager::UpdateMoneyText() {
  if (auto* m = _moneyText.get()) m->UpdateMoneyText();
}

void GameManager::UpdateMoneyText(std::int32_t money) {
  if (auto* m = _moneyText.get()) m->UpdateText(money);
}

// Both numbers are padded to two digits: food 3 gives "Textures/oden/od1_03_01" when floating and
// "Textures/oden/od1_03_02" when sinking.
engine::Sprite GameManager::GetPotFoodSprite(std::int32_t foodId, bool isSinking) {
  return engine::Sprite::Load(
      fmt::format("Textures/oden/od1_{:02}_{:02}", foodId, isSinking ? 2 : 1));
}

void GameManager::UpdatePotSprite(float odenAvailable) {
  auto* save = SaveManager::Instance();
  const size_t c = save->ServedFoodIds.size();
  const int n = static_cast<int>(_potObjs.size());
  // Also protects the modulo below, which would divide by zero with no served foods.
  if (c == 0 || save->ServedFoodsAvailableTime <= 0) {
    for (auto* o : _potObjs) o->SetActive(false);
    return;
  }
  // The bound runs to twice the number of pieces, so the upper half of the pot shows them all and
  // only changes how many sink. With 10 pieces, a full pot gives b = 20 and none sink; 0.5 gives b
  // = 10 and pieces 6 to 9 sink; 0.25 gives b = 5, so pieces 0 to 5 stay and 3 to 5 sink.
  const int b = static_cast<int>(std::ceil(2.0f * static_cast<float>(n) * odenAvailable));
  for (int i = 0; i < n; ++i) {
    engine::Object* o = _potObjs[static_cast<size_t>(i)];
    auto* img = o->GetComponent<engine::ui::Image>();
    if (i > b) {
      if (img) img->sprite = {};
      o->SetActive(false);
    } else {
      // Foods repeat around the pot: with three served foods, piece 4 shows the food at index 1.
      if (img)
        img->sprite = GetPotFoodSprite(save->ServedFoodIds[static_cast<size_t>(i) % c], i > b / 2);
      o->SetActive(true);
    }
  }
}

bool GameManager::IsReadOnDiary() {
  for (const auto& [guestId, guchies] : SaveManager::Instance()->Guchies)
    for (const auto& [guchiId, rec] : guchies)
      if (!rec.isReadOnDiary) {
        engine::Log::Debug("未読 guest={}, guchi={}", guestId, guchiId);
        return false;
      }
  return true;
}

void GameManager::UpdateOyajiDiaryNewImage() {
  engine::Object* badge = _oyajiDiaryNew.get();
  auto* group = badge ? badge->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  // Hides the badge through its alpha and leaves the object active, so the next call can find and
  // show it the same way.
  if (group) group->alpha = IsReadOnDiary() ? 0.0f : 1.0f;
}

void GameManager::AddLocalNotification() {
  const auto potSeconds =
      static_cast<std::int64_t>(SaveManager::Instance()->ServedFoodsAvailableTime);
  // The fraction of a second has been cut off, and a pot at or below the minimum schedules
  // nothing.
  if (potSeconds <= GameDef::NOTIFICATION_ODEN_POD_MIN_SEC) return;
  LocalNotification* notification = _localNotification;
  if (!notification) {
    Log::Error("no LocalNotification in the scene");
    return;
  }
  const auto& texts = JsonManager::Instance()->Notifications().entries();
  std::string message;
  // An empty text list still schedules the reminder, with an empty message. Otherwise the upper
  // bound handed to Range is the list size, so the draw relies on that bound being excluded.
  if (!texts.empty()) {
    const int n = engine::engine().random().Range(0, static_cast<int>(texts.size()));
    message = texts[static_cast<size_t>(n)].second;
  }
  notification->AddLocalNotification(message, potSeconds);
}

// ---- endings ------------------------------------------------------------------

void GameManager::StartCharaEnding(std::int32_t guestId) {
  if (auto* gvm = _guestViewManager.get()) gvm->StartCharaEnding(guestId);
}

// Runs for each guest who leaves, not only after an ending. It queues the ending scroll when this
// guest is completed, has not had it shown, and all the other guests listed in
// ending_flag_character_id are completed too. For guest 7 with the list {4, 7}, guest 4 must have
// a completed record; otherwise nothing is queued.
void GameManager::FinishCharaEnding(std::int32_t guestId) {
  if (auto* gvm = _guestViewManager.get()) gvm->ReleaseGlayoutGuest();
  auto* save = SaveManager::Instance();
  const auto& chara = JsonManager::Instance()->Characters().at(guestId);
  bool ready = true;
  for (std::int32_t id : chara.ending_flag_character_id) {
    // The guest's own completion is tested after the loop, together with whether the ending was
    // shown.
    if (id == guestId) continue;
    const auto* g = save->Guests.Find(id);
    if (!g || !g->isCompleted) ready = false;
  }
  const auto* rec = save->Guests.Find(guestId);
  if (!rec || rec->isEventShown) return;
  if (rec->isCompleted && ready) StartEndingScroll(guestId);
}

// Only queues the id. Update starts the ending later, one at a time, when the main scene is alone.
void GameManager::StartEndingScroll(std::int32_t guestId) {
  if (GameManager* gm = Instance()) gm->_endingGuests.push_back(guestId);
}

void GameManager::RemoveGuest(std::int32_t guestId) {
  if (auto* gvm = _guestViewManager.get()) gvm->RemoveGuest(guestId);
}

void GameManager::ShowEndingScroll(std::int32_t guestId) {
  auto* save = SaveManager::Instance();
  auto& rec = save->Guests[guestId];
  if (rec.isEventShown) return;
  // Marked before the scene is requested, so a second entry for the same guest in the queue
  // returns early and Update goes on to the next id.
  rec.isEventShown = true;
  using namespace Vesk::Scene::Ending;
  auto intent = IntentBuilder()
                    .SetEnding(JsonManager::Instance()->Characters().at(guestId).ending_id)
                    .SetFadeIn(true)
                    .SetCallbackComplete([self = engine::Ref<GameManager>(this)] {
                      // The ending outlasts this call, so the callback holds a reference that
                      // turns null if the manager is destroyed meanwhile.
                      if (auto* gm = self.get()) gm->OnCallbackGuestEndingComplete();
                    })
                    .GetIntent();
  UIController::ShowEnding(intent);
  _endingRequested = true;
}

void GameManager::OnCallbackGuestEndingComplete() {
  auto* save = SaveManager::Instance();
  const auto& characters = JsonManager::Instance()->Characters();
  // Equal sizes rule out characters without a save record, which the loop over the saved guests
  // could not notice. With 20 characters and 19 records, all completed, the last ending does not
  // start.
  bool allDone = characters.size() == save->Guests.size();
  for (const auto& [id, g] : save->Guests) allDone = allDone && g.isCompleted;
  if (allDone) {
    StartLastEnding();
    return;
  }
  // More guests remain, so the counter resumes with its banner and its music.
  if (auto* ads = GoogleAdsMob::Instance()) ads->ShowBanner();
  SoundManager::Instance()->PlayBGM(SoundManager::BGM::Main);
}

void GameManager::StartLastEnding() {
  auto* save = SaveManager::Instance();
  // Set before the check for an empty ending list, so the game counts as cleared even when there
  // is no ending to show.
  save->IsGameClear = true;
  const auto& endings = JsonManager::Instance()->Endings();
  if (endings.empty()) return;
  using namespace Vesk::Scene::Ending;
  auto intent = IntentBuilder()
                    .SetEnding(endings.nth(endings.size() - 1).first)
                    .SetFadeIn(true)
                    .SetCallbackComplete([self = engine::Ref<GameManager>(this)] {
                      if (auto* gm = self.get()) gm->OnCallbackLastEndingComplete();
                    })
                    .GetIntent();
  UIController::ShowEnding(intent);
  _endingRequested = true;
}

void GameManager::OnCallbackLastEndingComplete() {
  SaveManager::Instance()->ReviewCount = 0;
  LoadTitle();
}
