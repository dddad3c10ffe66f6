#pragma once
// The detail view of a met guest: picture at its level, name, profile,
// favourite foods, the three grumble lists by weight in tabs, and the
// replay of the guest's ending once it has been seen.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/entity/PopLevel.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Vesk::Scene::Guest {

class GuchiListController;

class DetailViewController : public engine::Component {
 public:
  engine::ui::Image* guestImage = nullptr;
  engine::ui::Text* guestName = nullptr;
  std::vector<engine::ui::Image*> foodImages;
  engine::ui::Text* guestDetail = nullptr;
  engine::Object* endingButton = nullptr;
  std::array<GuchiListController*, 3> guchiLists{};  // LIGHT, NORMAL, IMPORTANT
  std::vector<engine::ui::Button*> tabButtons;       // tab 1 first
  std::vector<engine::Object*> tabViews;             // same order

  void ShowDetailView(std::int32_t id);
  // Tabs are 1-based.
  void OnSwitchTab(int tabid);
  void SwitchTab(int tabId);
  void CloseDetailView();
  void ShowEndingScene();

  std::int32_t guestId() const { return _guestId; }

 private:
  void SetGuestImage(Json::Entity::PopLevel level);

  std::int32_t _guestId = 0;
  // Per level LV1..LV4, loaded on first use; emptied for each guest.
  std::array<std::optional<engine::Sprite>, 4> guestImages{};
};

}  // namespace Vesk::Scene::Guest
