/*
 * Builds the resource paths of guest, balloon, oden and title-frame pictures, loads them as
 * sprites, reads the wall clock and decides who gets the back key. The back key has two entrances,
 * one for claim holders and one for all other callers. They share a stamp of frame number and
 * engine, so at most one caller in a frame gets to read the key.
 */
#include "data/Utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"

namespace Vesk {

using engine::Sprite;

// The picture number is one above the id: guest 0 at level 2 gives "Textures/chara/ch1_01_02".
std::string Utility::GuestTiltPath(std::int32_t guestId, std::int32_t level) {
  return fmt::format(CHARACTER_TILT_FORMAT, guestId + 1, level);
}
std::string Utility::BalloonPath(std::int32_t type) {
  return fmt::format(BALLOON_BG_FORMAT, type);
}
std::string Utility::OdenPath(std::int32_t foodId) {
  return fmt::format(ODEN_RESOURCE, foodId);
}
std::string Utility::TitleFramePath(std::int32_t type) {
  return fmt::format(GUCHI_TITLEFRAME_RESOURCE, type);
}

Sprite Utility::GetGuestTilt(std::int32_t guestId, Json::Entity::PopLevel level) {
  return Sprite::Load(GuestTiltPath(guestId, static_cast<std::int32_t>(level)));
}

std::string Utility::GetCharaFileName(std::int32_t number, std::int32_t level) {
  std::string n = std::to_string(number + 1);
  // Number 4 becomes "05"; a number of three digits stays as it is.
  if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
  return "Textures/chara/ch1_" + n + "_0" + std::to_string(level);
}
Sprite Utility::GetCharaSprite(std::int32_t number, std::int32_t level) {
  return Sprite::Load(GetCharaFileName(number, level));
}
Sprite Utility::GetCharaTexture(std::int32_t number, std::int32_t level) {
  return Sprite::Load(GetCharaFileName(number, level));
}
Sprite Utility::GetBallonBackground(Json::Entity::BalloonType type) {
  return Sprite::Load(BalloonPath(static_cast<std::int32_t>(type)));
}
Sprite Utility::GetSpoilBallonBackground() {
  return Sprite::Load("Textures/balloon/balloonxx");
}
Sprite Utility::GetOdenSprite(std::int32_t foodId) {
  return Sprite::Load(OdenPath(foodId));
}
Sprite Utility::GetTitleFrame(std::int32_t type) {
  return Sprite::Load(TitleFramePath(type));
}

std::int64_t Utility::GetCurrentDateTime() {
  return engine::Engine::Current().clock().NowTicks();
}

float Utility::GetDiffCurrentDateTime(std::int64_t old) {
  const std::int64_t diff = GetCurrentDateTime() - old;
  return static_cast<float>(diff / engine::kTicksPerSecond);  // C++ division truncates toward zero
}

namespace {
// The live claims, oldest first.
std::vector<const BackKeyClaim*>& Claims() {
  static std::vector<const BackKeyClaim*> claims;
  return claims;
}
}  // namespace

BackKeyClaim::BackKeyClaim() {
  Claims().push_back(this);
}

BackKeyClaim::~BackKeyClaim() {
  auto& c = Claims();
  // Claims may end in any order, so this one is taken out by address and the others keep their
  // order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool BackKeyClaim::onTop() const {
  return !Claims().empty() && Claims().back() == this;
}

bool BackKeyClaim::Any() {
  return !Claims().empty();
}

bool BackKeyClaim::IsDown() {
  // A claim below the top leaves before the stamp is touched, so it does not use up the frame's
  // one answer.
  if (!onTop()) return false;
  auto& e = engine::Engine::Current();
  // The engine belongs to the stamp because another engine may stand at the same frame number.
  if (Utility::time == e.time().frameCount && Utility::timeEngine == &e) return false;
  Utility::time = e.time().frameCount;
  Utility::timeEngine = &e;
  return e.input().BackKeyDown();
}

bool Utility::IsDownBackKey() {
  if (BackKeyClaim::Any()) return false;
  auto& e = engine::Engine::Current();
  if (time == e.time().frameCount && timeEngine == &e) return false;
  time = e.time().frameCount;
  timeEngine = &e;
  return e.input().BackKeyDown();
}

int Utility::gcd(int a, int b) {
  if (a <= 0 || b <= 0) throw std::invalid_argument("gcd needs two positive numbers");
  // Repeated subtraction: 12 and 18 go to 12 and 6, then 6 and 6. A zero would keep this loop
  // running forever, hence the check above.
  while (a != b) {
    if (a > b)
      a -= b;
    else
      b -= a;
  }
  return a;
}

}  // namespace Vesk
