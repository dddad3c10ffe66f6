// The fill-in of each event popup: its picture, texts and sound.

#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "engine/ui/Image.h"
#include "platform/sound/SoundManager.h"
#include "stall/GameManager.h"
#include "stall/popups/LevelUp.h"
#include "stall/popups/NewFood.h"
#include "stall/popups/NewGuchi.h"
#include "stall/popups/NewGuest.h"

using Vesk::Utility;
using Vesk::Json::Entity::PopLevel;

namespace {
// Sets the picture; with native, the rectangle takes the picture's size.
void Picture(engine::Object* o, const engine::Sprite& s, bool native = true) {
  auto* img = o ? o->GetComponent<engine::ui::Image>() : nullptr;
  // A template part that is unset or has no Image is skipped, so the popup still opens without
  // that picture.
  if (!img) return;
  img->sprite = s;
  if (native) img->SetNativeSize();
}
void Play(SoundManager::SE se) {
  SoundManager::Instance()->PlaySE(se);
}
}  // namespace

void NewGuchi::Show(std::int32_t guestId, const std::string& title, const std::string& detail,
                    std::int32_t type1, std::int32_t type2) {
  _guestId = guestId;
  _title = title;
  _detail = detail;
  _type1 = type1;
  _type2 = type2;
  // Comes after the fields are stored: if the gate is open, this call runs Fill at once. Otherwise
  // the retries call it without arguments and rely on the stored values.
  Show();
}
bool& NewGuchi::Flag() const {
  // Returned by reference, so the base class raises and lowers the shared flag itself through
  // Flag().
  return GameManager::IsNewGuchiEvent;
}
void NewGuchi::Fill() {
  // Passing false keeps the frame at the size set in the template; the other pictures take their
  // sprite's own size.
  Picture(_titleFrameObj, Utility::GetTitleFrame(_type1), false);
  // _type2 is cast straight to PopLevel with no range check, so the caller must pass a number that
  // is a valid level.
  Picture(_guestObj, Utility::GetGuestTilt(_guestId, static_cast<PopLevel>(_type2)));
  SetText(_titleObj, _title);
  SetText(_detailObj, _detail);
  Play(SoundManager::SE::NewGuchi);
}

void NewGuest::Show(std::int32_t guestId, const std::string& title, const std::string& detail) {
  _guestId = guestId;
  _title = title;
  _detail = detail;
  Show();
}
bool& NewGuest::Flag() const {
  return GameManager::IsNewGuestEvent;
}
void NewGuest::Fill() {
  // A first visit has no grumble level to show, so the LV1 picture is fixed.
  Picture(_guestObj, Utility::GetGuestTilt(_guestId, PopLevel::LV1));
  SetText(_nameObj, _title);
  SetText(_detailObj, _detail);
  Play(SoundManager::SE::NewGuest);
}

void NewFood::Show(std::int32_t foodId, const std::string& title, const std::string& detail) {
  _foodId = foodId;
  _title = title;
  _detail = detail;
  Show();
}
bool& NewFood::Flag() const {
  return GameManager::IsNewFoodEvent;
}
void NewFood::Fill() {
  // The shared guest picture part shows the food here.
  Picture(_guestObj, Utility::GetOdenSprite(_foodId));
  SetText(_nameObj, _title);
  SetText(_detailObj, _detail);
  Play(SoundManager::SE::NewFood);
}

void LevelUp::Show(std::int32_t guestId, const std::string& message, std::int32_t level) {
  _guestId = guestId;
  _message = message;
  _level = level;
  Show();
}
bool& LevelUp::Flag() const {
  return GameManager::IsLevelupEvent;
}
void LevelUp::Fill() {
  // The new level selects the sprite, so the card shows the guest as it looks at that level.
  Picture(_guestObj, Utility::GetCharaSprite(_guestId, _level));
  const auto* c = Vesk::Json::JsonManager::Instance()->Characters().Find(_guestId);
  // An id not found in the character table gives an empty name, and the popup still opens.
  SetText(_nameObj, c ? c->name : "");
  SetText(_detailObj, _message);
  Play(SoundManager::SE::GuestLevelUp);
}
