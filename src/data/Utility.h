#pragma once
// Shared helpers: picture paths, the wall-clock stamp and the back key.

#include <cstdint>
#include <string>

#include "data/master/MasterEntity.h"
#include "engine/Sprite.h"

namespace Vesk {

class Utility {
 public:
  // Guest picture "Textures/chara/ch1_{id+1:D2}_{level:D2}".
  static engine::Sprite GetGuestTilt(std::int32_t guestId, Json::Entity::PopLevel level);
  // "Textures/chara/ch1_" + (number+1, two digits) + "_0" + level.
  static std::string GetCharaFileName(std::int32_t number, std::int32_t level);
  static engine::Sprite GetCharaSprite(std::int32_t number, std::int32_t level);
  static engine::Sprite GetCharaTexture(std::int32_t number, std::int32_t level);
  static engine::Sprite GetBallonBackground(Json::Entity::BalloonType type);
  static engine::Sprite GetSpoilBallonBackground();
  // "Textures/oden/od2_01_{id:D2}" with the food id itself.
  static engine::Sprite GetOdenSprite(std::int32_t foodId);
  static engine::Sprite GetTitleFrame(std::int32_t type);

  // The wall clock as 100 ns ticks of local time since year 1.
  static std::int64_t GetCurrentDateTime();
  // Whole seconds since the stamp (truncated toward zero); negative for a stamp in the future.
  static float GetDiffCurrentDateTime(std::int64_t old);

  // True for the first caller in a frame in which the back key went down;
  // always false while a BackKeyClaim lives (the layer on top takes the key).
  static bool IsDownBackKey();

  // Both must be positive (std::invalid_argument otherwise).
  static int gcd(int a, int b);

  // Path formats, public for the tools that list every resource.
  static std::string GuestTiltPath(std::int32_t guestId, std::int32_t level);
  static std::string BalloonPath(std::int32_t type);
  static std::string OdenPath(std::int32_t foodId);
  static std::string TitleFramePath(std::int32_t type);

 private:
  static constexpr const char* CHARACTER_TILT_FORMAT = "Textures/chara/ch1_{:02}_{:02}";
  static constexpr const char* BALLOON_BG_FORMAT = "Textures/balloon/balloon{:02}";
  static constexpr const char* GUCHI_TITLEFRAME_RESOURCE = "Textures/balloon/textindex{:02}";
  static constexpr const char* ODEN_RESOURCE = "Textures/oden/od2_01_{:02}";

  friend class BackKeyClaim;
  // The frame of the last back-key query: one answer a frame.
  static inline int time = -1;
  static inline const void* timeEngine = nullptr;
};

// Held by an overlay while it covers what is under it (a dialog, an ad, a
// prompt): the back key then goes to the claim made last and to nothing
// else, whatever order the components run in.
class BackKeyClaim {
 public:
  BackKeyClaim();
  ~BackKeyClaim();
  BackKeyClaim(const BackKeyClaim&) = delete;
  BackKeyClaim& operator=(const BackKeyClaim&) = delete;

  // True once in a frame in which the back key went down, for the top claim only.
  bool IsDown();
  bool onTop() const;
  // Whether any claim lives.
  static bool Any();
};

}  // namespace Vesk
