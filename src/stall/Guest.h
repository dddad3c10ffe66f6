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

class GuestViewManager;
namespace Vesk::Json::Entity {
struct ExitEvent;
}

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
  // The grumble interval: before the first grumble of a visit and after it,
  // seconds at DebugSpeed 1.
  static constexpr float FIRST_GUCHI_INTERVAL = 7.0f;
  static constexpr float GUCHI_INTERVAL = 27.0f;
  // Grumbles per familiarity level within a visit.
  static constexpr std::int32_t GUCHI_PER_FEEL_LEVEL = 10;
  // Energy at arrival: ENERGY_PER_LEVEL per regular level above LV1, plus a
  // uniform draw below ENERGY_SPREAD (at least 1 in all).
  static constexpr std::int32_t ENERGY_PER_LEVEL = 10;
  static constexpr std::int32_t ENERGY_SPREAD = 10;
  // A new balloon starts this far above the guest picture's centre.
  static constexpr float BALLOON_START_OFFSET_Y = 185.0f;

  Guest();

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
  void UpdateGuest(float deltaTime, bool isRestore, float restoreServedFoodsAvailableTime,
                   bool isFever);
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
  bool IsAddGuchi(float duration, bool isRestore, bool isFever);
  bool CanCreateGuchi(float servedFoodsAvailableTime) const;
  float GetServedFoodsAvailableTime(bool isRestore, float restoreServedFoodsAvailableTime) const;
  bool AddGuchi(float deltaTime, bool isRestore, bool isFever);
  void ResetGuchi(float deltaTime, bool isRestore);
  void CreateBalloon(bool isFever, bool isRestore, float restoreTime);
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
  void FadeWindow(Conversation window, bool out, float duration, std::function<void()> done = {});
  // Hides the window if there is one.
  void HideWindow(Conversation window);
  // Shows the window for its fade-in, not yet answering touches.
  void ShowWindowInert(Conversation window);
  void FadeSelf(bool out, float duration);
  void StartCoin();
  // This guest's balloons in the layer, and how many of them are special.
  void CountOwnBalloons(int& own, int& special);
  // The stay, the pot or the energy is used up and no ordinary balloon of this
  // guest is left in the air.
  bool DecidesToLeave();
  // The ending advice of a first completion, or the bill.
  void Leave();
  // The grumbles that may be drawn now, in master-data order.
  std::vector<std::int32_t> DrawableGuchiIds() const;
  // One page of parting words, and their end.
  void ShowExitEventPage(const Vesk::Json::Entity::ExitEvent* page);
  void FinishExitEvent();
  int BalloonCount() const;

  std::optional<Vesk::SaveData::Entity::GuestSeta> _guestSeat;
  GuestViewManager* _guestViewManager = nullptr;
  bool _hollowSkip = false;
  bool _isShowExitEvent = false;
  int _exitEventPageIndex = 0;
  float _stayTimeMax = 10800;
  bool _isExitTrigger = false;
  float _addStayTime = 0;
  float _restoreServedFoodsAvailableTime = 0;
};
