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
#include "stall/popups/WelcomeBack.h"

namespace engine::ui {
class Slider;
}
class MoneyText;
class GuestViewManager;
class RewardButton;
class BackKeyMenu;

class GameManager : public engine::SingletonComponent<GameManager> {
 public:
  // An absence longer than this many whole seconds is replayed in one step.
  static constexpr float RESTORE_GAP = 5.0f;

  // ---- class-wide values: they live for the whole process ----
  static inline std::int32_t IsExitEventId = -1;
  static inline float GuchiDuration = 0;
  static inline bool IsNewGuchiEvent = false;
  static inline bool IsNewGuestEvent = false;
  static inline bool IsNewFoodEvent = false;
  static inline bool IsLevelupEvent = false;
  static inline bool IsWelcomeBackEvent = false;
  static inline std::int32_t WaitingPopupCount = 0;
  static inline bool IsExitEvent = false;
  static inline bool IsGuestExitMessage = false;
  static inline float DebugSpeed = 1;
  static inline bool IsFever = false;

  // The stall is busy while a popup waits or shows or a guest's scene runs;
  // the start of parting words also waits for a bill on screen.
  static bool IsBusy(bool countGuestExitMessage = false);
  // Back to the values of a fresh process (tests, the simulator, and the
  // creation of a main scene, whose predecessor's popups and guests are gone).
  static void ResetEventFlags();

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
