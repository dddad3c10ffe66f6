/*
 * Holds the settings of one ending presentation and a builder that fills them in. The setters
 * write straight into one shared Intent and return the builder, so calls can be chained.
 */
#pragma once
// What the ending presentation is asked to show.

#include <functional>
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "platform/sound/SoundManager.h"

namespace Vesk::Scene::Ending {

struct Intent {
  using OnCompleteIntent = std::function<void()>;
  std::string MessageBeforeStill;
  std::string MessageAfterStill;
  bool EnableFadeIn = false;
  bool EnableFadeOut = false;
  engine::Sprite Background;
  float ShowForegroundAt = 0;
  engine::Sprite StillImage;
  // Stays in force when neither SetOpening nor a known ending picks other music.
  SoundManager::BGM BgmId = SoundManager::BGM::Main;
  bool IsProlog = false;
  std::int32_t EndingId = -1;  // -1 for the prologue
  OnCompleteIntent CallbackComplete;
};

class IntentBuilder {
 public:
  IntentBuilder() : intent_(std::make_shared<Intent>()) {}
  IntentBuilder& SetOpening();
  IntentBuilder& SetEnding(std::int32_t id);
  IntentBuilder& SetFadeIn(bool b) {
    intent_->EnableFadeIn = b;
    return *this;
  }
  IntentBuilder& SetFadeOut(bool b) {
    intent_->EnableFadeOut = b;
    return *this;
  }
  // SetOpening does not touch this flag, so a prologue has to set it separately.
  IntentBuilder& SetIsProloge(bool b) {
    intent_->IsProlog = b;
    return *this;
  }
  IntentBuilder& SetCallbackComplete(Intent::OnCompleteIntent cb) {
    intent_->CallbackComplete = std::move(cb);
    return *this;
  }
  // Hands out the builder's own object, not a copy: setters called afterwards still change an
  // intent already given away.
  std::shared_ptr<Intent> GetIntent() const { return intent_; }

 private:
  static constexpr const char* ENDING_BG_FORMAT = "Textures/bg/ending{:02}";
  static constexpr const char* BACKGROUND_IMAGE = "Textures/bg/bg04_01";
  static constexpr float OP_FOREGROUND_THRESHOLD = 790.0f;
  std::shared_ptr<Intent> intent_;
};

}  // namespace Vesk::Scene::Ending
