#pragma once
// One tab of the detail view: the guest's grumbles of one weight. Built when
// the list becomes active after an injection; a caught grumble opens the
// grumble view and, when it has parting words, their replay.

#include <cstdint>
#include <optional>

#include "data/master/MasterEntity.h"
#include "data/save/SaveManager.h"
#include "engine/Component.h"
#include "engine/Scene.h"

class GuestEventReproduction;

namespace engine::ui {
class ScrollRect;
}

namespace Vesk::Scene::Guest {

class GuchiViewController;

class GuchiListController : public engine::Component {
 public:
  using GuchiMap = OrderedMap<std::int32_t, Json::Entity::Guchi>;

  engine::Template guchiNodeTemplate;      // a GuchiNodeController; as created, blank and inert
  engine::Template guchiLockNodeTemplate;  // a GuestLockNodeController
  GuchiViewController* guchiView = nullptr;
  engine::Object* guestEventReproduction = nullptr;  // carries GuestEventReproduction

  // Kept for the next build; no save map means nothing caught.
  void Inject(std::int32_t guestId, GuchiMap guchies, const SaveData::GuchiProgress* saves);

 protected:
  void OnEnable() override { Build(); }
  void Update() override { Build(); }

 private:
  void Build();
  void OnClickGuchi(std::int32_t guestId, std::int32_t guchiId, Json::Entity::PopLevel level,
                    const std::string& title, const std::string& detail);

  std::int32_t _guestId = 0;
  std::optional<GuchiMap> _guchies;
  std::optional<SaveData::GuchiProgress> _saves;
  engine::ui::ScrollRect* _rect = nullptr;
};

}  // namespace Vesk::Scene::Guest
