#pragma once
// One seat's guest: plays a visit from arrival to departure (welcome,
// grumbles on a schedule, the exit decision, the bill, payment), and the
// scripted moments that branch off it (parting words, the ending advice).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/entity/SaveEntity.h"
#include "data/save/SceneRecords.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "rules/StallStep.h"
#include "rules/VisitRules.h"
#include "widgets/CanvasFader.h"

namespace Vesk::Json::Entity {
struct ExitEvent;
}

// What a seated guest asks of the seats around it.
class SeatHost {
 public:
  virtual ~SeatHost() = default;
  // The guest at seatIndex has gone; the seat is free.
  virtual void ExitSeat(int seatIndex) = 0;
  // Greys the other guests and hides the balloons while guestId's parting words run.
  virtual void StartGuestExitEvent(std::int32_t guestId) = 0;
  // The same for guestId's ending advice, which it then starts.
  virtual void StartCharaEnding(std::int32_t guestId) = 0;
  // Every guest and balloon back in colour.
  virtual void ReleaseGlayoutGuest() = 0;
};

class Guest : public engine::Component, public Vesk::SaveData::SeatRecordSource {
 public:
  enum class Status : std::int32_t {
    READY = 0,
    ACTIVE = 1,
    FADEOUT = 3,
    TERM = 4,
    EVENT = 5,
    EXIT_EVENT = 6
  };
  enum class Position : std::int32_t { Left = 0, Center = 1, Right = 2 };

  // The four conversation windows, each at its index in conversationObjects.
  enum class Conversation : std::size_t { Advice = 0, Welcome = 1, Bill = 2, ExitEvent = 3 };

  static constexpr float GUEST_APPEARANCE_TIME = 0.85f;
  static constexpr float CONVERSATION_APPEARANCE_TIME = 0.65f;
  // How long the welcome stays before it fades out, seconds.
  static constexpr float WELCOME_SHOW_TIME = 2.5f;
  // From the decision to leave to the first page of parting words, seconds.
  static constexpr float EXIT_EVENT_DELAY = 3.0f;
  // Steps that wait for a busy stall retry after this many seconds.
  static constexpr float BUSY_RETRY_TIME = 0.1f;
  static constexpr float FIRST_GUCHI_INTERVAL = rules::FIRST_GUCHI_INTERVAL;
  static constexpr float GUCHI_INTERVAL = rules::GUCHI_INTERVAL;
  static constexpr std::int32_t GUCHI_PER_FEEL_LEVEL = rules::GUCHI_PER_FEEL_LEVEL;
  static constexpr std::int32_t ENERGY_PER_LEVEL = rules::ENERGY_PER_LEVEL;
  static constexpr std::int32_t ENERGY_SPREAD = rules::ENERGY_SPREAD;
  // A new balloon starts this far above the guest picture's centre.
  static constexpr float BALLOON_START_OFFSET_Y = 185.0f;

  Guest();

  // The seats this guest sits among; set by them before the first visit.
  void SetSeatHost(SeatHost* host) { _seats = host; }

  // ---- design time ----
  bool IsWaitingEvent = false;
  // Indexed by Conversation; each with "GuestWindow/Text" and "OyajiWindow/Text".
  std::array<engine::Object*, 4> conversationObjects = {nullptr, nullptr, nullptr, nullptr};
  engine::Object*& conversation(Conversation window) {
    return conversationObjects[static_cast<std::size_t>(window)];
  }
  engine::Object* conversation(Conversation window) const {
    return conversationObjects[static_cast<std::size_t>(window)];
  }
  Position _position = Position::Left;
  engine::Object* _coinFlayManagerObj = nullptr;
  engine::Object* BalloonLayer = nullptr;
  engine::Template _balloonTemplate;
  Status status = Status::READY;

  // ---- the visit ----
  void Init(std::optional<Vesk::SaveData::Entity::GuestSeta> guestSeat, std::int32_t guestId = -1,
            bool isRestore = false);
  void Show(int currentlevel, int maxLevel, bool isRestore);
  void ShowAppearConversation();
  void RemoveConversation();
  void onFinishedConversation();
  void RemoveIncomingConversation();
  // Ages the visit by the step and, unless a grumble is due, judges the exit.
  void UpdateGuest(const rules::StallStep& step);
  bool IsTimeUp() const;
  // The exit decision of an active guest: leave (the ending advice, or the
  // bill) or play the visit's parting words.
  void JudgeExit();
  int CurrentGuchiCount() const;
  int CurrentExcludeGuchiCount();
  bool IsFirstComplete();
  void ShowExitMessage();
  void setInteractiveUI();
  void RemoveObject();
  void UpdateMoney();
  void OnFinishedExitConversation();
  void Fadeout();

  std::int32_t GetGuestId() const { return _guestSeat ? _guestSeat->Id : -1; }
  std::int32_t GetCharge() const { return _guestSeat ? _guestSeat->Charge : 0; }
  Vesk::SaveData::Entity::GuestSeta* GetGuestSeta() { return _guestSeat ? &*_guestSeat : nullptr; }
  const Vesk::SaveData::Entity::GuestSeta* SaveSeta() const override {
    return _guestSeat ? &*_guestSeat : nullptr;
  }
  void AddExitEventId(std::int32_t exitEventId);

  // ---- grumbles ----
  float balloonDuration() const;
  // The counter as this guest's grumble cycle sees it during step.
  rules::GuchiRoom Room(const rules::StallStep& step) const;
  // One grumble of the cycle, if one is due; true when it made a balloon.
  bool AddGuchi(const rules::StallStep& step);
  // After a cycle in which the guest grumbled: its waiting time restarts.
  void ResetGuchi(const rules::StallStep& step);
  void CreateBalloon(bool isRestore, float restoreTime);
  void DrawGuchiNum(engine::Object& instance);
  void InitEnergy(int level);
  void UpdateFeelLv();
  void UpdateFeelLvImage(int feelLv);
  void AddCharge(std::int32_t price);
  void AddGuchiCollectCount(std::int32_t guchiType);
  void AddSpoilGuchiCollectionCount();

  // ---- parting words and the ending ----
  void StartExitEvent();
  void NextPageExitEvent();
  void StartCharaEndingTrigger();
  void StartEndingScrollTrigger();
  void StartEnding();
  void SkipAdviceEventAfter();

  // The picture's tint (greyed while another guest's scene runs).
  void SetTint(engine::Color c);
  int exitEventPageIndex() const { return _exitEventPageIndex; }
  bool paid() const { return _isExitTrigger; }

 protected:
  void Awake() override;

 private:
  void SetWindowText(Conversation window, const char* bubble, const std::string& text);
  void FadeWindow(Conversation window, Fade fade, float duration, std::function<void()> done = {});
  // Hides the window if there is one.
  void HideWindow(Conversation window);
  // Shows the window for its fade-in, not yet answering touches.
  void ShowWindowInert(Conversation window);
  void FadeSelf(Fade fade, float duration);
  void StartCoin();
  // This guest's balloons in the layer, and how many of them are special.
  void CountOwnBalloons(int& own, int& special);
  bool DecidesToLeave();
  // The ending advice of a first completion, or the bill.
  void Leave();
  // One page of parting words, and their end.
  void ShowExitEventPage(const Vesk::Json::Entity::ExitEvent* page);
  void FinishExitEvent();

  std::optional<Vesk::SaveData::Entity::GuestSeta> _guestSeat;
  SeatHost* _seats = nullptr;
  bool _hollowSkip = false;
  bool _isShowExitEvent = false;
  int _exitEventPageIndex = 0;
  float _stayTimeMax = 10800;
  bool _isExitTrigger = false;
  float _addStayTime = 0;
  float _restoreServedFoodsAvailableTime = 0;
};
