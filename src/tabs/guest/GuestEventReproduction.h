#pragma once
// Replays a guest's parting words page by page, on the guest picture of the
// replay layer: each tap on the layer shows the next line, the tap after
// the last fades the layer out and hides it.

#include <cstdint>

#include "data/entity/PopLevel.h"
#include "engine/Component.h"

class GuestEventReproduction : public engine::Component {
 public:
  static constexpr float CONVERSATION_APPEARANCE_TIME = 0.65f;  // every fade, seconds

  engine::Object* _guestWindowObj = nullptr;  // canvas group and a child "Text"
  engine::Object* _oyajiWindowObj = nullptr;  // canvas group and a child "Text"
  engine::Object* _eventCanvas = nullptr;     // the whole layer, with a canvas group

  // Shows the first page and fades the layer in.
  void StartExitEvent(std::int32_t guestId, std::int32_t guchiId,
                      Vesk::Json::Entity::PopLevel popLv);
  // The tap on the layer; nothing once the layer is closing.
  void NextPageExitEvent();
  void EndExitEvent();

  int pageIndex() const { return _pageIndex; }
  bool closing() const { return _isExitStart; }

 private:
  void SetGuestImage(Vesk::Json::Entity::PopLevel level);

  std::int32_t _guestId = 0;
  std::int32_t _guchiId = 0;
  std::int32_t _pageIndex = 0;
  bool _isExitStart = false;
};
