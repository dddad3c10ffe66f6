#pragma once
// The paged grid of the guest catalogue: every guest of the master data by
// list order, gridButtonLimit to a page. A met guest's button shows its
// picture at its level and raises onClick with its id.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/ui/Event.h"

class ScrollRectSnap;

namespace Vesk::Scene::Guest {

using OnClickEvent = engine::ui::Event<std::int32_t>;

class GuestContainerController : public engine::Component {
 public:
  engine::Template guestGridTemplate;    // one page
  std::int32_t gridButtonLimit = 9;      // buttons per page
  engine::Template guestButtonTemplate;  // a GuestButtonController, locked as created
  OnClickEvent onClick;                  // a met guest's id

  ScrollRectSnap* scroll() const { return _scroll; }

 protected:
  void Start() override;

 private:
  void BuildGrid();

  ScrollRectSnap* _scroll = nullptr;
};

}  // namespace Vesk::Scene::Guest
