/*
 * Plays a guest's parting words, found by guest and grumble id. StartExitEvent resets the state
 * and calls NextPageExitEvent for the first line; taps call it for the rest, and _pageIndex is the
 * line to show next. Past the last line _isExitStart shuts out further taps while the layer fades,
 * and EndExitEvent then hides it.
 */
#include "tabs/guest/GuestEventReproduction.h"

#include "data/GameDef.h"
#include "data/GuestDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "widgets/CanvasFader.h"

using Vesk::Json::Entity::PopLevel;
using Vesk::Json::Entity::TalkType;

namespace {
constexpr float kFade = GuestEventReproduction::CONVERSATION_APPEARANCE_TIME;

void FadeWindow(engine::Object* o, Fade fade) {
  CanvasFader::Begin(o, fade, kFade, TimeScale::Follow);
}

// A window in the middle of a fade counts as shown too; a null one or one without a canvas group
// does not.
bool Shown(engine::Object* o) {
  auto* g = o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  return g && g->alpha != 0;
}

void SetText(engine::Object* window, const std::string& s) {
  engine::Object* t = window ? window->Find("Text") : nullptr;
  if (auto* text = t ? t->GetComponent<engine::ui::Text>() : nullptr) text->text = s;
}
}  // namespace

void GuestEventReproduction::StartExitEvent(std::int32_t guestId, std::int32_t guchiId,
                                            PopLevel popLv) {
  _guestId = guestId;
  _guchiId = guchiId;
  _pageIndex = 0;
  // Still true after an earlier replay, and NextPageExitEvent returns at once while it is, so it
  // is cleared first.
  _isExitStart = false;
  SetGuestImage(popLv);
  NextPageExitEvent();
  FadeWindow(_eventCanvas, Fade::In);
}

void GuestEventReproduction::NextPageExitEvent() {
  if (_isExitStart) return;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  const auto* pages = Vesk::Json::JsonManager::Instance()->ExitEvents().Find(
      GameDef::GetExitEvent(_guestId, _guchiId));
  const size_t count = pages ? pages->size() : 0;
  // The first page's feel_lv overrides the level given to StartExitEvent, which lasts only when
  // there are no pages.
  if (_pageIndex == 0 && count > 0)
    SetGuestImage(static_cast<PopLevel>(pages->nth(0).second.feel_lv));
  // With two pages, the calls at index 0 and 1 show them and the third finds 2 >= 2 and closes.
  if (static_cast<size_t>(_pageIndex) >= count) {
    _isExitStart = true;
    engine::Ref<GuestEventReproduction> self(this);
    CanvasFader::Begin(_eventCanvas, Fade::Out, kFade, TimeScale::Follow, [self] {
      if (auto* r = self.get()) r->EndExitEvent();
    });
    return;
  }
  const auto& page = pages->nth(static_cast<size_t>(_pageIndex)).second;
  if (page.talk_type == TalkType::Oyaji) {
    if (Shown(_guestWindowObj)) FadeWindow(_guestWindowObj, Fade::Out);
    SetText(_oyajiWindowObj, page.talk);
    FadeWindow(_oyajiWindowObj, Fade::In);
  } else {
    SetText(_guestWindowObj, page.talk);
    FadeWindow(_guestWindowObj, Fade::In);
    if (Shown(_oyajiWindowObj)) FadeWindow(_oyajiWindowObj, Fade::Out);
  }
  _pageIndex += 1;
}

void GuestEventReproduction::EndExitEvent() {
  if (_eventCanvas) _eventCanvas->SetActive(false);
}

void GuestEventReproduction::SetGuestImage(PopLevel level) {
  auto* image = object().GetComponent<engine::ui::Image>();
  if (!image) return;
  image->sprite = Vesk::Utility::GetGuestTilt(_guestId, level);
  image->SetNativeSize();
  // Half the height goes into the centre's y, so with a centred pivot the bottom edge stays at
  // GUEST_POSITION_Y / 2: a picture 20 taller sits 10 higher.
  const float h = image->sprite.nativeSize.y;
  transform().localPosition = {GuestDef::GuestDef::GUEST_POSITION_X[1],
                               (GuestDef::GuestDef::GUEST_POSITION_Y + h) / 2, 0};
}
