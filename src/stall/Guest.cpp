/*
 * Carries one seat's guest through a visit: greeting, grumbling, parting words or ending, bill and
 * departure. The status decides what a call may do: UpdateGuest and AddGuchi advance the visit
 * only in ACTIVE, and the other states wait for a fade, a delayed Invoke or a touch. What must
 * outlast the scene, such as energy, stay time and charge, lives in the seat record, which exists
 * from Init until the guest is gone. Guests share the stall's flags, so that one leaves at a time
 * and scenes that find the stall busy retry later.
 */
#include "stall/Guest.h"

#include <algorithm>

#include "data/GameDef.h"
#include "data/GuestDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "rules/Stall.h"
#include "stall/Balloon.h"
#include "stall/CoinFlyManager.h"
#include "stall/EngineRandom.h"
#include "widgets/CanvasFader.h"

using engine::Log;
using Vesk::Json::JsonManager;
using Vesk::Json::Entity::PopLevel;
using Vesk::SaveData::SaveManager;
using Vesk::SaveData::Entity::GuestSeta;

namespace {
rules::StallFlags& Flags() {
  return rules::stall.flags;
}
}  // namespace

namespace {
const char* TF(bool b) {
  return b ? "True" : "False";
}
}  // namespace

// Invoke finds its target by these strings. A method that is to be started with a delay has to be
// bound here under exactly the name that the Invoke call uses.
Guest::Guest() {
  BindMethod("RemoveConversation", [this] { RemoveConversation(); });
  BindMethod("ShowExitMessage", [this] { ShowExitMessage(); });
  BindMethod("setInteractiveUI", [this] { setInteractiveUI(); });
  BindMethod("StartExitEvent", [this] { StartExitEvent(); });
  BindMethod("StartCharaEndingTrigger", [this] { StartCharaEndingTrigger(); });
  BindMethod("StartEndingScrollTrigger", [this] { StartEndingScrollTrigger(); });
  BindMethod("StartEnding", [this] { StartEnding(); });
  BindMethod("OnFinishedExitConversation", [this] { OnFinishedExitConversation(); });
}

void Guest::Awake() {
  // At a debug speed of 10 a guest stays a tenth of the usual time.
  _stayTimeMax = GameDef::STAY_TIME_MAX / Flags().DebugSpeed;
}

// ---- presentation helpers ---------------------------------------------------

void Guest::SetWindowText(Conversation window, const char* bubble, const std::string& text) {
  engine::Object* w = conversation(window);
  if (!w) return;
  if (engine::Object* t = w->Find(std::string(bubble) + "/Text"))
    if (auto* label = t->GetComponent<engine::ui::Text>()) label->text = text;
}

void Guest::FadeWindow(Conversation window, Fade fade, float duration, std::function<void()> done) {
  engine::Object* w = conversation(window);
  // A missing window must not stall the visit: the next state often hangs on this callback, so it
  // runs at once.
  if (!w) {
    if (done) done();
    return;
  }
  CanvasFader::Begin(w, fade, duration, TimeScale::Ignore, std::move(done));
}

void Guest::HideWindow(Conversation window) {
  if (engine::Object* w = conversation(window)) w->SetActive(false);
}

void Guest::ShowWindowInert(Conversation window) {
  engine::Object* w = conversation(window);
  if (!w) return;
  w->SetActive(true);
  // setInteractiveUI makes it touchable once the fade has run and the stall is free.
  if (auto* cg = w->GetComponent<engine::ui::CanvasGroup>())
    cg->interactable = cg->blocksRaycasts = false;
}

void Guest::FadeSelf(Fade fade, float duration) {
  CanvasFader::Begin(&object(), fade, duration, TimeScale::Ignore);
}

void Guest::SetTint(engine::Color c) {
  if (auto* img = object().GetComponent<engine::ui::Image>()) img->color = c;
}

void Guest::StartCoin() {
  if (_coinFlayManagerObj)
    if (auto* m = _coinFlayManagerObj->GetComponent<CoinFlyManager>()) m->StartAnima();
}

// ---- the visit ----------------------------------------------------------------

void Guest::Init(std::optional<GuestSeta> guestSeat, std::int32_t guestId, bool isRestore) {
  IsWaitingEvent = false;
  _isExitTrigger = false;
  _isShowExitEvent = false;
  // A given seat record means that a saved visit goes on: its energy, charge and level are kept
  // and the greeting is skipped. Otherwise a fresh record is made that holds only the guest's id.
  if (guestSeat) {
    _guestSeat = guestSeat;
    _hollowSkip = true;
    Log::Debug(
        "guestId={}, _guestSeat.Energy={}, _guestSeat.Pop={}, _guestSeat.Collection={}, "
        "_guestSeat.ExitEventGuchiId={}",
        _guestSeat->Id, _guestSeat->Energy, _guestSeat->Pop, _guestSeat->Collection,
        _guestSeat->ExitEventGuchiId);
  } else {
    GuestSeta s;
    s.Id = guestId;
    _guestSeat = s;
    _hollowSkip = false;
  }
  Log::Debug("Guest::Init guestId={}", _guestSeat->Id);
  auto* save = SaveManager::Instance();
  const int maxLevel = static_cast<int>(save->Guests[_guestSeat->Id].GetRegularLevel());
  Show(static_cast<int>(_guestSeat->FeelLv), maxLevel, isRestore);
}

// There are three ways in. A resumed visit becomes ACTIVE at once with its saved values; a guest
// who arrives during a replayed absence gets fresh energy but no greeting; a live arrival fades in
// and stays READY until the greeting is closed. UpdateGuest ignores READY, so neither waiting nor
// stay time grows during the greeting.
void Guest::Show(int currentlevel, int maxLevel, bool isRestore) {
  status = Status::READY;
  UpdateFeelLvImage(currentlevel);
  if (_hollowSkip) {
    status = Status::ACTIVE;
    FadeSelf(Fade::In, 0);
    return;
  }
  _guestSeat->IsFirstGuchiPop = true;
  // The value -1 means that no parting words are pending; JudgeExit and CountOwnBalloons both test
  // for it.
  _guestSeat->ExitEventGuchiId = -1;
  InitEnergy(maxLevel);
  if (isRestore) {
    FadeSelf(Fade::In, 0);
    status = Status::ACTIVE;
    return;
  }
  if (engine::Object* w = conversation(Conversation::Welcome)) w->SetActive(true);
  const auto* json = JsonManager::Instance();
  SetWindowText(Conversation::Welcome, "GuestWindow",
                json->Characters().at(_guestSeat->Id).appear_text);
  const auto* welcome = json->System().Find("WELCOM_TEXT");
  SetWindowText(Conversation::Welcome, "OyajiWindow", welcome ? *welcome : "");
  CanvasFader::Begin(&object(), Fade::In, GUEST_APPEARANCE_TIME, TimeScale::Ignore,
                     [self = engine::Ref<Guest>(this)] {
                       if (auto* g = self.get()) g->ShowAppearConversation();
                     });
}

void Guest::ShowAppearConversation() {
  FadeWindow(Conversation::Welcome, Fade::In, CONVERSATION_APPEARANCE_TIME);
  Invoke("RemoveConversation", WELCOME_SHOW_TIME);
}

void Guest::RemoveConversation() {
  FadeWindow(Conversation::Welcome, Fade::Out, CONVERSATION_APPEARANCE_TIME,
             [self = engine::Ref<Guest>(this)] {
               if (auto* g = self.get()) g->onFinishedConversation();
             });
}

void Guest::onFinishedConversation() {
  Log::Debug("Guest::onFinishedConversation");
  // From here on UpdateGuest counts time for this guest.
  status = Status::ACTIVE;
  HideWindow(Conversation::Welcome);
}

void Guest::RemoveIncomingConversation() {
  engine::Object* w = conversation(Conversation::Advice);
  if (w && w->activeInHierarchy()) {
    CancelInvoke("RemoveConversation");
    RemoveConversation();
  }
}

// Adds the step to the guest's clocks, then takes one of two paths. In live play, when no grumble
// is due or there is no room for one, it checks whether the guest leaves. Otherwise it prepares
// the counters that AddGuchi and ResetGuchi use, so it has to run before them in the same step.
void Guest::UpdateGuest(const rules::StallStep& step) {
  if (status == Status::TERM) {
    HideWindow(Conversation::Bill);
    HideWindow(Conversation::Advice);
    return;
  }
  if (status != Status::ACTIVE || !_guestSeat) return;
  _guestSeat->WaitingTime += step.isFever ? step.step * GameDef::FEVER_HISPEED : step.step;
  // A replay does not add its stay time here. AddGuchi adds one interval per grumble and
  // ResetGuchi the remainder.
  if (!step.isRestore) _guestSeat->StayTime += step.step;
  const float d = balloonDuration();
  if (!step.isRestore && !rules::IsAddGuchi(*_guestSeat, d, Room(step))) {
    // Caps the wait at one interval while a grumble is held back. With an interval of 8, a wait of
    // 11 falls to 8, so the guest does not release several grumbles in a row once there is room.
    if (_guestSeat->WaitingTime > d) _guestSeat->WaitingTime = d;
    JudgeExit();
    return;
  }
  _addStayTime = 0;
  // The replay spends its own copy of the pot level, starting from the level before the absence,
  // since the saved level already stands at the end of the step.
  _restoreServedFoodsAvailableTime = step.potBefore;
}

bool Guest::IsTimeUp() const {
  return _guestSeat && rules::IsTimeUp(*_guestSeat, _stayTimeMax);
}

int Guest::CurrentGuchiCount() const {
  if (!BalloonLayer) return -1;
  int n = 0;
  for (size_t i = 0; i < BalloonLayer->childCount(); ++i)
    if (auto* b = BalloonLayer->child(i)->GetComponent<Balloon>(); b && b->GuestId == GetGuestId())
      ++n;
  return n;
}

int Guest::CurrentExcludeGuchiCount() {
  int own = 0, special = 0;
  CountOwnBalloons(own, special);
  return special;
}

// Counts this guest's balloons in one pass; special ones are included in own and also counted in
// special. Without a balloon layer own is -1, which tells the rules apart from a guest who has no
// balloons. The pass may also write ExitEventGuchiId, so it is more than a query.
void Guest::CountOwnBalloons(int& own, int& special) {
  own = BalloonLayer ? 0 : -1;
  special = 0;
  if (!BalloonLayer) return;
  // Every guest counts every balloon every frame: the id is read once.
  const std::int32_t id = GetGuestId();
  for (const auto& child : BalloonLayer->children()) {
    auto* b = child->GetComponent<Balloon>();
    if (!b || b->GuestId != id) continue;
    ++own;
    if (!b->IsExitEventGuchi) continue;
    ++special;
    // A special balloon in the air always leads to its parting words,
    // unless this visit's have been played.
    if (_guestSeat->ExitEventGuchiId == -1 && !_isShowExitEvent) {
      Log::Debug("■■■■■■■ 帰りの一言イベントの不整合データを修復 ■■■■■■■");
      _guestSeat->ExitEventGuchiId = b->GuchiId;
    }
  }
}

// Pending parting words come before leaving. While the stall is busy the method returns with the
// status still ACTIVE, so a later update asks again.
void Guest::JudgeExit() {
  if (status != Status::ACTIVE || !_guestSeat) return;
  if (!DecidesToLeave()) return;
  if (_guestSeat->ExitEventGuchiId == -1) {
    Leave();
    return;
  }
  if (Flags().IsBusy(true)) return;
  Log::Debug("☆☆☆帰りの一言イベント:{}", _guestSeat->ExitEventGuchiId);
  // The flag goes up before the delay starts, so it already covers the time until StartExitEvent
  // opens the window.
  Flags().IsExitEvent = true;
  status = Status::EXIT_EVENT;
  _exitEventPageIndex = 0;
  Invoke("StartExitEvent", EXIT_EVENT_DELAY);
}

bool Guest::DecidesToLeave() {
  int own = 0, special = 0;
  CountOwnBalloons(own, special);  // one pass: the count with its repair, and all of them
  return rules::DecidesToLeave(*_guestSeat, IsTimeUp(),
                               SaveManager::Instance()->ServedFoodsAvailableTime, {own, special});
}

// One guest leaves at a time, and IsExitEventId is the slot. If guest 4 holds it, guest 9 stays
// ACTIVE and tries again on a later update, until guest 4's payment sets the slot back to -1. A
// guest completed just now goes to the ending and does not take the slot here.
void Guest::Leave() {
  if (IsFirstComplete()) {
    Log::Debug("相談イベントが開始");
    return;
  }
  const std::int32_t id = _guestSeat->Id;
  if (Flags().IsExitEventId == -1) Flags().IsExitEventId = id;
  if (Flags().IsExitEventId == id) {
    status = Status::FADEOUT;
    Log::Debug("退席");
    ShowExitMessage();
  }
}

// More than a test: when the number of caught grumbles equals the number in the master data, it
// marks the guest completed, moves to EVENT and starts the matching trigger. With 12 grumbles, 11
// caught returns false. Once marked, later calls return false and the guest leaves with an
// ordinary bill.
bool Guest::IsFirstComplete() {
  auto* save = SaveManager::Instance();
  auto& rec = save->Guests[_guestSeat->Id];
  if (rec.isCompleted) return false;
  const auto* caught = save->Guchies.Find(_guestSeat->Id);
  const auto& master = JsonManager::Instance()->Guchies().at(_guestSeat->Id);
  if (!caught || caught->size() != master.size()) return false;
  rec.isCompleted = true;
  status = Status::EVENT;
  if (rec.isEventShown)
    StartEndingScrollTrigger();
  else
    StartCharaEndingTrigger();
  return true;
}

void Guest::ShowExitMessage() {
  // Set even when the stall is busy: it takes the guest out of ACTIVE, so UpdateGuest does not
  // judge the exit again while this method retries.
  status = Status::FADEOUT;
  if (Flags().IsBusy(false)) {
    Invoke("ShowExitMessage", BUSY_RETRY_TIME);
    return;
  }
  Flags().IsGuestExitMessage = true;
  const auto* json = JsonManager::Instance();
  SetWindowText(Conversation::Bill, "GuestWindow",
                json->Characters().at(_guestSeat->Id).check_text);
  std::string line =
      json->System().Find("CHECK_PRE_TEXT") ? json->System().at("CHECK_PRE_TEXT") : "{0}";
  // The charge takes the place of the first "{0}". If the text is missing, the line is the bare
  // placeholder, so a charge of 500 reads "500"; a text without the placeholder is shown
  // unchanged.
  if (auto p = line.find("{0}"); p != std::string::npos)
    line.replace(p, 3, std::to_string(_guestSeat->Charge));
  SetWindowText(Conversation::Bill, "OyajiWindow", line);
  ShowWindowInert(Conversation::Bill);
  FadeWindow(Conversation::Bill, Fade::In, CONVERSATION_APPEARANCE_TIME);
  Invoke("setInteractiveUI", CONVERSATION_APPEARANCE_TIME);
}

void Guest::setInteractiveUI() {
  // While an event holds this guest the window stays untouchable, and the check repeats after
  // BUSY_RETRY_TIME.
  if (IsWaitingEvent) {
    Invoke("setInteractiveUI", BUSY_RETRY_TIME);
    return;
  }
  // The status at this moment picks the window, not the one at the time of the Invoke. A status
  // other than EVENT or EXIT_EVENT means the bill.
  const Conversation window = status == Status::EVENT        ? Conversation::Advice
                              : status == Status::EXIT_EVENT ? Conversation::ExitEvent
                                                             : Conversation::Bill;
  if (engine::Object* w = conversation(window)) {
    w->SetActive(true);
    if (auto* cg = w->GetComponent<engine::ui::CanvasGroup>())
      cg->interactable = cg->blocksRaycasts = true;
  }
}

// Closes the visit after the bill or the advice. It frees the leaving slot, books the payment and
// starts the fades; the seat itself is given up only in OnFinishedExitConversation, when the
// window's fade is done.
void Guest::RemoveObject() {
  Log::Debug("Guest::RemoveObject guestId={}, _isExitTrigger={}", GetGuestId(), TF(_isExitTrigger));
  // The window can be touched again while it fades, and this guard keeps the payment from running
  // twice.
  if (_isExitTrigger || !_guestSeat) return;
  _isExitTrigger = true;
  Flags().IsGuestExitMessage = false;
  Flags().IsExitEventId = -1;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Register);
  // Must come before StartCoin, which reads the saved balance at take-off and shows that amount on
  // landing.
  UpdateMoney();
  StartCoin();
  FadeSelf(Fade::Out, CONVERSATION_APPEARANCE_TIME);
  FadeWindow(status == Status::EVENT ? Conversation::Advice : Conversation::Bill, Fade::Out,
             CONVERSATION_APPEARANCE_TIME, [self = engine::Ref<Guest>(this)] {
               if (auto* g = self.get()) g->OnFinishedExitConversation();
             });
}

void Guest::UpdateMoney() {
  auto* save = SaveManager::Instance();
  save->Money += _guestSeat->Charge;
  // Emptied once it is booked: with 1200 saved and a charge of 300, the balance becomes 1500 and a
  // repeated call would add 0.
  _guestSeat->Charge = 0;
  save->SaveSoon();
}

void Guest::OnFinishedExitConversation() {
  Log::Debug("Guest::OnFinishedExitConversation");
  if (!_guestSeat) return;  // already left
  if (status == Status::EVENT) {
    // Raised by StartEnding and kept up through the advice and the fade; this is where it comes
    // down, also when there was no advice to show.
    Flags().IsExitEvent = false;
    HideWindow(Conversation::Advice);
  } else {
    HideWindow(Conversation::Bill);
  }
  const std::int32_t id = _guestSeat->Id;
  // Told while the seat record still exists. The game manager uses this moment to decide whether
  // the guest's ending scroll is queued.
  rules::stall.events().OnGuestLeft(id);
  if (BalloonLayer)
    for (size_t i = 0; i < BalloonLayer->childCount(); ++i)
      if (auto* b = BalloonLayer->child(i)->GetComponent<Balloon>();
          b && !b->destroyed() && b->GuestId == id && !b->IsExitEventGuchi && !b->caught())
        b->TouchBalloon();
  status = Status::TERM;
  if (_seats) _seats->ExitSeat(static_cast<int>(_position));
  // Cleared last, because the steps above still need the record; the check at the top then makes a
  // second call return.
  _guestSeat.reset();
}

// Removes the guest at once, without a bill, a payment or parting words. Its balloons are
// destroyed, not touched as in a normal departure.
void Guest::Fadeout() {
  // Read first, since the seat record is gone by the time the balloons are searched.
  const std::int32_t id = GetGuestId();
  status = Status::TERM;
  if (_seats) _seats->ExitSeat(static_cast<int>(_position));
  _guestSeat.reset();
  FadeSelf(Fade::Out, 0);
  if (BalloonLayer)
    for (size_t i = 0; i < BalloonLayer->childCount(); ++i)
      if (auto* b = BalloonLayer->child(i)->GetComponent<Balloon>(); b && b->GuestId == id)
        engine::Destroy(&b->object());
  HideWindow(Conversation::Bill);
  HideWindow(Conversation::Advice);
}

void Guest::AddExitEventId(std::int32_t exitEventId) {
  if (_guestSeat) _guestSeat->ExitEventGuchiId = exitEventId;
}

// ---- grumbles -------------------------------------------------------------------

float Guest::balloonDuration() const {
  return rules::GuchiInterval(_guestSeat && _guestSeat->IsFirstGuchiPop, Flags().DebugSpeed);
}

// Gathers what the rules need to decide on a new grumble. In a replay the pot is the guest's own
// running copy, which AddGuchi lowers; in live play it is the level after the step.
rules::GuchiRoom Guest::Room(const rules::StallStep& step) const {
  return {.stayTimeMax = _stayTimeMax,
          .balloons = BalloonLayer ? static_cast<int>(BalloonLayer->childCount()) : 0,
          .pot = step.isRestore ? _restoreServedFoodsAvailableTime : step.potAfter,
          .fever = step.isFever,
          .waitingEvent = IsWaitingEvent};
}

// Makes at most one grumble and reports whether it did, so a caller can repeat it to work through
// a long wait. With an interval of 10 and a wait of 25, one call leaves 15.
bool Guest::AddGuchi(const rules::StallStep& step) {
  if (status != Status::ACTIVE || !_guestSeat) return false;
  // Read before CreateBalloon, whose draw clears IsFirstGuchiPop; the next call may therefore work
  // with a different interval.
  const float d = balloonDuration();
  if (!rules::IsAddGuchi(*_guestSeat, d, Room(step))) return false;
  _guestSeat->WaitingTime -= d;
  _restoreServedFoodsAvailableTime -= d;
  if (step.isRestore) {
    _guestSeat->StayTime += d;
    _addStayTime += d;
  }
  // The wait that is left over is how long ago this grumble would have appeared, and in a replay
  // it becomes the balloon's age.
  CreateBalloon(step.isRestore, _guestSeat->WaitingTime);
  return true;
}

void Guest::ResetGuchi(const rules::StallStep& step) {
  if (!_guestSeat) return;
  // Brings the stay up to the full length of the replay. For a step of 100 in which three grumbles
  // added 30, another 70 is added here, so the total is 100 whatever the number of grumbles.
  if (step.isRestore) _guestSeat->StayTime += step.step - _addStayTime;
  _guestSeat->WaitingTime = 0;
}

void Guest::CreateBalloon(bool isRestore, float restoreTime) {
  Log::Debug("愚痴を生成します。guestId={}", _guestSeat->Id);
  _guestSeat->Energy -= 1;
  _guestSeat->Pop += 1;
  // Comes before the draw, so that the grumble is chosen with the level this Pop has just reached.
  UpdateFeelLv();
  if (!BalloonLayer || !_balloonTemplate) return;
  const engine::Vec3 p = transform().localPosition;
  engine::Object* o = engine::Instantiate(_balloonTemplate, BalloonLayer, false);
  o->transform().localPosition = {p.x, p.y + BALLOON_START_OFFSET_Y, 0};
  o->transform().rotationZ = 0;
  o->transform().localScale = {1, 1, 1};
  if (isRestore) {
    // Gives the balloon its age and a random place, as it would have drifted away from the guest
    // by now.
    if (auto* b = o->GetComponent<Balloon>()) {
      b->TotalTime = restoreTime;
      b->MoveToRandom();
    }
  }
  DrawGuchiNum(*o);
}

// Picks one grumble at random from those the rules allow for this guest and hands it to the
// balloon with the current price of the served foods.
void Guest::DrawGuchiNum(engine::Object& instance) {
  // The first grumble has its own interval; from here on balloonDuration passes false to the
  // rules.
  _guestSeat->IsFirstGuchiPop = false;
  const std::int32_t id = _guestSeat->Id;
  Log::Debug("愚痴を抽選して描画： guestId={}", id);
  auto* save = SaveManager::Instance();
  if (!save->Guchies.ContainsKey(id)) save->Guchies[id] = {};
  const std::vector<std::int32_t> candidates =
      rules::DrawableGuchiIds(*_guestSeat, save->Guchies, JsonManager::Instance()->Guchies(),
                              JsonManager::Instance()->ExitEvents());
  if (candidates.empty()) {
    Log::Error("guest {} has no grumble to draw at level {}", id,
               static_cast<int>(_guestSeat->FeelLv));
    return;
  }
  EngineRandom random;
  const std::int32_t gid =
      candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  if (auto* b = instance.GetComponent<Balloon>()) b->SetGuchi(id, gid, save->ServedFoodsPrice());
}

void Guest::InitEnergy(int level) {
  EngineRandom random;
  _guestSeat->Energy = rules::ArrivalEnergy(level, random);
  Log::Debug("愚痴排出予定数:{}", _guestSeat->Energy);
}

// The level follows the number of grumbles so far, together with how regular the guest is; a guest
// without a save record counts as 1. The picture is reloaded only when the level changes.
void Guest::UpdateFeelLv() {
  const int current = static_cast<int>(_guestSeat->FeelLv);
  const auto* rec = SaveManager::Instance()->Guests.Find(_guestSeat->Id);
  const int regular = rec ? static_cast<int>(rec->GetRegularLevel()) : 1;
  const int target = rules::FeelLevelFor(_guestSeat->Pop, regular, current);
  if (target == current) return;
  _guestSeat->FeelLv = static_cast<PopLevel>(target);
  Log::Debug("_guestSeat.Id={}, (int)_guestSeat.FeelLv={}", _guestSeat->Id, target);
  UpdateFeelLvImage(target);
}

void Guest::UpdateFeelLvImage(int feelLv) {
  if (!_guestSeat) return;
  const engine::Sprite tex = Vesk::Utility::GetCharaTexture(_guestSeat->Id, feelLv);
  auto* img = object().GetComponent<engine::ui::Image>();
  if (img) img->sprite = Vesk::Utility::GetCharaSprite(_guestSeat->Id, feelLv);
  transform().size = tex.nativeSize;
  // The bottom of the picture sits on the counter whatever its height.
  transform().localPosition.x =
      GuestDef::GuestDef::GUEST_POSITION_X[static_cast<size_t>(_position)];
  // Half the height goes into the position: a picture 100 taller sits 50 higher, so its lower edge
  // stays where it was.
  transform().localPosition.y = (GuestDef::GuestDef::GUEST_POSITION_Y + tex.nativeSize.y) / 2;
}

void Guest::AddCharge(std::int32_t price) {
  // The price is held in the seat record and reaches the saved money only when the guest pays.
  if (_guestSeat) _guestSeat->Charge += price;
}

void Guest::AddGuchiCollectCount(std::int32_t guchiType) {
  if (!_guestSeat) return;
  auto* save = SaveManager::Instance();
  _guestSeat->Collection += 1;
  auto& rec = save->Guests[_guestSeat->Id];
  const auto before = rec.GetRegularLevel();
  // The count grows by the type's value, not by one: a type of 3 adds 3. The levels before and
  // after are compared, so a jump across two levels sends one event with the final level.
  rec.catchedCount += guchiType;
  const auto after = rec.GetRegularLevel();
  if (after != before) {
    Log::Debug("常連度up:{}", _guestSeat->Id);
    rules::stall.events().OnLevelUp(_guestSeat->Id, static_cast<int>(after));
  }
}

void Guest::AddSpoilGuchiCollectionCount() {
  // Counts towards the visit's collection only; the guest's saved count, and with it the regular
  // level, does not move.
  if (_guestSeat) _guestSeat->Collection += 1;
}

// ---- parting words and the ending ---------------------------------------------

void Guest::StartExitEvent() {
  if (_seats) _seats->StartGuestExitEvent(GetGuestId());
  // The window comes in as the bill does; its bubbles start hidden, so the
  // first page fades in alone and a seat's earlier scene leaves nothing behind.
  if (engine::Object* w = conversation(Conversation::ExitEvent))
    for (const char* bubble : {"GuestWindow", "OyajiWindow"})
      if (engine::Object* b = w->Find(bubble))
        if (auto* cg = b->GetComponent<engine::ui::CanvasGroup>()) cg->alpha = 0;
  ShowWindowInert(Conversation::ExitEvent);
  FadeWindow(Conversation::ExitEvent, Fade::In, CONVERSATION_APPEARANCE_TIME);
  // The opening page takes the same path as the later ones, starting from the index that JudgeExit
  // set to 0.
  NextPageExitEvent();
  Invoke("setInteractiveUI", CONVERSATION_APPEARANCE_TIME);
}

// Shows one page per call and finishes on the call after the last. With three pages, calls one to
// three show pages 0 to 2 and the fourth ends the scene; with no pages the first call ends it. The
// status check ignores calls that arrive after the end.
void Guest::NextPageExitEvent() {
  if (!_guestSeat || status != Status::EXIT_EVENT) return;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  const auto* json = JsonManager::Instance();
  const auto* pages =
      json->ExitEvents().Find(GameDef::GetExitEvent(_guestSeat->Id, _guestSeat->ExitEventGuchiId));
  if (!pages || pages->empty()) {
    Log::Error("guest {} has no parting words for grumble {}", _guestSeat->Id,
               _guestSeat->ExitEventGuchiId);
  } else if (_exitEventPageIndex == 0) {
    UpdateFeelLvImage(pages->nth(0).second.feel_lv);
  }
  if (pages && _exitEventPageIndex < static_cast<int>(pages->size())) {
    // The page is looked up by its number as a key, so a gap in the numbering gives null, which is
    // shown as an empty line of the guest.
    ShowExitEventPage(pages->Find(_exitEventPageIndex));
    ++_exitEventPageIndex;
    return;
  }
  FinishExitEvent();
}

void Guest::ShowExitEventPage(const Vesk::Json::Entity::ExitEvent* page) {
  engine::Object* w = conversation(Conversation::ExitEvent);
  engine::Object* guestBubble = w ? w->Find("GuestWindow") : nullptr;
  engine::Object* oyajiBubble = w ? w->Find("OyajiWindow") : nullptr;
  auto alphaOf = [](engine::Object* o) {
    auto* cg = o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    return cg ? cg->alpha : 0.0f;
  };
  const bool oyaji = page && page->talk_type == Vesk::Json::Entity::TalkType::Oyaji;
  engine::Object* speaking = oyaji ? oyajiBubble : guestBubble;
  engine::Object* silent = oyaji ? guestBubble : oyajiBubble;
  // Fades the other bubble only if it is visible; on the first page both start at 0 and there is
  // nothing to fade out.
  if (silent && alphaOf(silent) != 0)
    CanvasFader::Begin(silent, Fade::Out, CONVERSATION_APPEARANCE_TIME, TimeScale::Ignore);
  SetWindowText(Conversation::ExitEvent, oyaji ? "OyajiWindow" : "GuestWindow",
                page ? page->talk : "");
  if (speaking)
    CanvasFader::Begin(speaking, Fade::In, CONVERSATION_APPEARANCE_TIME, TimeScale::Ignore);
}

void Guest::FinishExitEvent() {
  // Records that this visit's parting words were played. Without it CountOwnBalloons could take
  // the id from a special balloon still in the layer and start the scene again.
  _isShowExitEvent = true;
  _guestSeat->ExitEventGuchiId = -1;
  Flags().IsExitEvent = false;
  if (BalloonLayer) {
    const std::int32_t id = _guestSeat->Id;
    for (size_t i = 0; i < BalloonLayer->childCount(); ++i) {
      auto* b = BalloonLayer->child(i)->GetComponent<Balloon>();
      if (!b || b->GuestId != id || b->caught()) continue;
      // Unlike the normal departure, this loop also touches the special balloon, because its words
      // have now been heard.
      b->SetAlpha(1);
      b->TouchBalloon();
    }
  }
  HideWindow(Conversation::ExitEvent);
  if (_seats) _seats->ReleaseGlayoutGuest();
  // Back to ACTIVE with no parting words pending, so the next JudgeExit that decides to leave goes
  // on to the bill.
  status = Status::ACTIVE;
}

void Guest::StartCharaEndingTrigger() {
  if (Flags().IsBusy(false)) {
    Invoke("StartCharaEndingTrigger", BUSY_RETRY_TIME);
    return;
  }
  if (_seats) _seats->StartCharaEnding(GetGuestId());
}

void Guest::StartEndingScrollTrigger() {
  if (Flags().IsBusy(false)) {
    Invoke("StartEndingScrollTrigger", BUSY_RETRY_TIME);
    return;
  }
  rules::stall.events().OnEndingScrollQueued(GetGuestId());
}

void Guest::StartEnding() {
  if (Flags().IsBusy(false)) {
    Invoke("StartEnding", BUSY_RETRY_TIME);
    return;
  }
  // Raised after the busy check, and held until OnFinishedExitConversation lowers it.
  Flags().IsExitEvent = true;
  const auto& c = JsonManager::Instance()->Characters().at(GetGuestId());
  // Either text alone is enough to open the advice window; the other bubble then stays empty. With
  // neither, the guest pays and leaves straight away.
  if (!c.advise_text.empty() || !c.advise_oyaji_text.empty()) {
    SetWindowText(Conversation::Advice, "GuestWindow", c.advise_text);
    SetWindowText(Conversation::Advice, "OyajiWindow", c.advise_oyaji_text);
    ShowWindowInert(Conversation::Advice);
    FadeWindow(Conversation::Advice, Fade::In, CONVERSATION_APPEARANCE_TIME);
    Invoke("setInteractiveUI", CONVERSATION_APPEARANCE_TIME);
    return;
  }
  SkipAdviceEventAfter();
}

// Does the work of RemoveObject for a guest without an advice window. It shares the same guard, so
// only one of the two can book the payment.
void Guest::SkipAdviceEventAfter() {
  if (_isExitTrigger) return;
  _isExitTrigger = true;
  Flags().IsExitEventId = -1;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Register);
  UpdateMoney();
  StartCoin();
  FadeSelf(Fade::Out, CONVERSATION_APPEARANCE_TIME);
  // There is no window whose fade could report its end, so a delay as long as the guest's own fade
  // takes its place.
  Invoke("OnFinishedExitConversation", CONVERSATION_APPEARANCE_TIME);
}
