#pragma once
// The reward button of the counter: it shows from time to time while a
// rewarded video is loaded, stays a while, and opens the reward dialog.
// Its waits and stay come from the remote configuration, read at each use.
// Only the frame's own step advances it, never a replayed absence.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

class RewardButton : public engine::Component {
 public:
  // ---- design-time references ----
  engine::Object* _popupLayer = nullptr;
  engine::Template _rewardDialogTemplate;
  engine::ui::Text* _detailText = nullptr;

  // The schedule, once a frame from the game loop.
  void UpdateReward(float deltaTime);
  // Back from the background: a button whose video is gone hides.
  void OnAppForeground();
  void OnClickShowRewardDialog();
  void EnableButton();
  void DisableButton();
  void ResetTotalTime();

  bool visible() const { return _isVisible; }
  float totalTime() const { return _totalTime; }
  float totalViewTime() const { return _totalViewTime; }
  engine::Object* rewardDialog() const { return _rewardDialog.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool _isVisible = false;
  bool _isFirstView = true;
  float _totalTime = 0;
  // The button's animation: a slow sway while it shows.
  bool _animating = false;
  float _animTime = 0;
  engine::Ref<engine::Object> _rewardDialog;
  float _totalViewTime = 0;
  std::int32_t _dismissTime = 0;
};
