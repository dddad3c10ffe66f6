#pragma once
// One seat's guest: plays a visit from arrival to departure (welcome,
// grumbles on a schedule, the exit decision, the bill, payment), and the
// scripted moments that branch off it (parting words, the ending advice).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/entity/SaveEntity.h"
#include "data/save/SceneRecords.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"

class GuestViewManager;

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

  static constexpr float GUEST_APPEARANCE_TIME = 0.85f;
  static constexpr float CONVERSATION_APPEARANCE_TIME = 0.65f;

  Guest();

  // ---- design time ----
  bool IsWaitingEvent = false;
  // [0] ending advice, [1] welcome, [2] bill, [3] parting words; each with
  // "GuestWindow/Text" and "OyajiWindow/Text".
  std::array<engine::Object*, 4> conversationObjects = {nullptr, nullptr, nullptr, nullptr};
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
  void SetWindowText(int window, const char* bubble, const std::string& text);
  void FadeWindow(int window, bool out, float duration, std::function<void()> done = {});
  // Shows the window for its fade-in, not yet answering touches.
  void ShowWindowInert(int window);
  void FadeSelf(bool out, float duration);
  void StartCoin();
  // This guest's balloons in the layer, and how many of them are special.
  void CountOwnBalloons(int& own, int& special);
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
