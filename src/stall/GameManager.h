#pragma once
// The controller of the main scene: advances the stall clock every frame,
// replays an absence in one step, owns the class-wide flags through which
// guests, balloons and popups coordinate, and the queue of guest endings.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SingletonComponent.h"
#include "engine/Sprite.h"
#include "rules/Stall.h"
#include "rules/StallStep.h"
#include "stall/popups/WelcomeBack.h"

namespace engine::ui {
class Slider;
}
class MoneyText;
class GuestViewManager;
class RewardButton;
class BackKeyMenu;
class LocalNotification;

// It is the counter's sink of the stall's events while its scene runs.
class GameManager : public engine::SingletonComponent<GameManager>, public rules::StallEvents {
 public:
  static constexpr float RESTORE_GAP = rules::RESTORE_GAP;

  // ---- class-wide values: the names other code reads the stall's flags by ----
  static constexpr std::int32_t& IsExitEventId = rules::stall.flags.IsExitEventId;
  static constexpr float& GuchiDuration = rules::stall.flags.GuchiDuration;
  static constexpr bool& IsNewGuchiEvent = rules::stall.flags.IsNewGuchiEvent;
  static constexpr bool& IsNewGuestEvent = rules::stall.flags.IsNewGuestEvent;
  static constexpr bool& IsNewFoodEvent = rules::stall.flags.IsNewFoodEvent;
  static constexpr bool& IsLevelupEvent = rules::stall.flags.IsLevelupEvent;
  static constexpr bool& IsWelcomeBackEvent = rules::stall.flags.IsWelcomeBackEvent;
  static constexpr std::int32_t& WaitingPopupCount = rules::stall.flags.WaitingPopupCount;
  static constexpr bool& IsExitEvent = rules::stall.flags.IsExitEvent;
  static constexpr bool& IsGuestExitMessage = rules::stall.flags.IsGuestExitMessage;
  static constexpr float& DebugSpeed = rules::stall.flags.DebugSpeed;
  static constexpr bool& IsFever = rules::stall.flags.IsFever;

  static bool IsBusy(bool countGuestExitMessage = false) {
    return rules::stall.flags.IsBusy(countGuestExitMessage);
  }
  // Back to the values of a fresh process (tests, the simulator, and the
  // creation of a main scene, whose predecessor's popups and guests are gone).
  static void ResetEventFlags() { rules::stall.flags.ResetEvents(); }

  // ---- design-time references ----
  engine::Object* _moneyTextObj = nullptr;
  std::vector<engine::Object*> _potObjs;
  engine::Object* _popupLayerObj = nullptr;
  engine::ui::Slider* _odenGaugeSlider = nullptr;
  engine::Template _guchiPopupTemplate, _guestPopupTemplate, _foodPopupTemplate,
      _levelupPopupTemplate;
  engine::Template _welcomeBackTemplate;
  engine::Template _helpTemplate;
  engine::Object* _guestViewManagerObj = nullptr;
  RewardButton* _rewardButtonTemplate = nullptr;
  engine::Object* _oyajiDiaryNewImage = nullptr;
  engine::Object* _balloonLayer = nullptr;
  std::int64_t _loggedTime = 0;
  engine::Object* _tabCanvasLayerTransform = nullptr;
  engine::Template _backKeyMenuTemplate;
  engine::Object* _topCanvas = nullptr;  // where the back-key dialog opens
  LocalNotification* _localNotification = nullptr;

  // ---- popups ----
  static void ShowNewGuchiEvent(std::int32_t guestId, const std::string& title,
                                const std::string& detail, std::int32_t type1, std::int32_t type2);
  static void ShowNewGuestEvent(std::int32_t guestId);
  static void ShowNewFoodEvent(std::int32_t foodId, const std::string& title,
                               const std::string& detail);
  static void ShowLevelUpEvent(std::int32_t guestId, std::int32_t level);
  // After a replayed absence of WelcomeBack::kMinAway or more.
  static void ShowWelcomeBackEvent(const WelcomeBack::Report& report);

  // ---- money and pot ----
  static void UpdateMoneyText();
  static void UpdateMoneyText(std::int32_t money);
  void UpdatePotSprite(float odenAvailable);
  static engine::Sprite GetPotFoodSprite(std::int32_t foodId, bool isSinking);
  // True when no caught grumble waits unread in the diary.
  static bool IsReadOnDiary();
  // The counter's diary badge: shown while IsReadOnDiary() is false.
  static void UpdateOyajiDiaryNewImage();
  void AddLocalNotification();

  // ---- endings ----
  static void StartCharaEnding(std::int32_t guestId);
  static void FinishCharaEnding(std::int32_t guestId);
  static void StartEndingScroll(std::int32_t guestId);
  static void RemoveGuest(std::int32_t guestId);
  void ShowEndingScroll(std::int32_t guestId);
  void StartLastEnding();
  void OnCallbackGuestEndingComplete();
  void OnCallbackLastEndingComplete();
  const std::deque<std::int32_t>& endingGuests() const { return _endingGuests; }

  // Hides the banner, saves, and loads the title in place of every scene.
  void LoadTitle();
  // The back-key dialog on the counter, while it is shown.
  engine::Object* backKeyMenu() const { return _backKeyMenu.get(); }
  static inline std::string TitleSceneName = "Title";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool pauseStatus) override;
  // Closing the window is how a desktop player leaves: remind them as a pause does.
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // ---- the stall's events ----
  void OnNewGuchi(std::int32_t guestId, const std::string& title, const std::string& detail,
                  std::int32_t balloonType, std::int32_t maxLevel) override;
  void OnNewGuest(std::int32_t guestId) override { ShowNewGuestEvent(guestId); }
  void OnNewFood(std::int32_t foodId, const std::string& name, const std::string& detail) override {
    ShowNewFoodEvent(foodId, name, detail);
  }
  void OnLevelUp(std::int32_t guestId, std::int32_t level) override {
    ShowLevelUpEvent(guestId, level);
  }
  void OnCaught(std::int32_t guestId, std::int32_t price, std::int32_t weight) override;
  void OnPartingWordsDrawn(std::int32_t guestId, std::int32_t guchiId) override;
  void OnMoneyShown(std::int32_t money) override { UpdateMoneyText(money); }
  void OnCharaEndingStarted(std::int32_t guestId) override { StartCharaEnding(guestId); }
  void OnGuestLeft(std::int32_t guestId) override { FinishCharaEnding(guestId); }
  void OnEndingScrollQueued(std::int32_t guestId) override { StartEndingScroll(guestId); }

 private:
  void UpdateGameSystem();
  // What the player missed, read after the replay of an absence.
  WelcomeBack::Report ReportAbsence(float away, const std::vector<std::int32_t>& seatedBefore,
                                    float potBefore) const;

  static inline engine::Ref<engine::Object> _popupLayer;
  static inline engine::Ref<MoneyText> _moneyText;
  static inline engine::Template _guchiPopup, _guestPopup, _foodPopup, _levelupPopup;
  static inline engine::Template _welcomeBackPopup;
  static inline engine::Ref<engine::Object> _oyajiDiaryNew;
  static inline RewardButton* _rewardButton = nullptr;
  static inline engine::Ref<GuestViewManager> _guestViewManager;
  engine::Ref<engine::Object> _backKeyMenu;
  std::deque<std::int32_t> _endingGuests;
  // An ending was asked for and its scene has not appeared yet: the load
  // takes a frame, during which the scene count still reads 1.
  bool _endingRequested = false;
};
