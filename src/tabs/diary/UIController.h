#pragma once
// The diary: one list of the prologue, the main endings once the game is
// cleared, and every diary grumble in master order (blank until caught).
// Opening a caught grumble marks it read in the diary and shows its detail
// with the keeper's comment. Closing refreshes the counter's diary badge.

#include <cstdint>
#include <functional>
#include <string>

#include "data/master/MasterEntity.h"
#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class TabCanvasChild;
namespace Vesk {
class TitlebarSlider;
}

namespace Vesk::Scene::Diary {

class UIController : public engine::Component {
 public:
  engine::Object* layer1 = nullptr;         // hidden when the screen closes
  engine::Object* contentObject = nullptr;  // parent of the entries
  // An entry: "Icon", "Image" (with a button and a text) and "New", all
  // hidden, which is the blank look.
  engine::Template diaryNodeTemplate;
  engine::Object* detailView = nullptr;  // with a canvas group
  engine::Object* background = nullptr;
  TitlebarSlider* titleSlider = nullptr;
  TabCanvasChild* tabCanvasChild = nullptr;

  void AddScrollViewContent(const engine::Sprite& icon, const engine::Sprite& balloon,
                            const std::string& title, bool isNew,
                            std::function<void(engine::Object*)> buttonCallback);
  void AddBlankScrollViewContent();
  void ShowDetailview(std::int32_t guestId, const Json::Entity::Guchi& guchi);
  // The detail view's close control: fades it out, then hides it.
  void StartFeedOut();
  void RemoveDetailView();
  void onClickBackBtn();
  // After a replayed prologue or ending.
  void OnCallbackEventComplete();

 protected:
  void Start() override;
  void Update() override;

 private:
  void InitializeScrollViewContents();
  void ReplayEnding(bool opening, std::int32_t endingId);
};

}  // namespace Vesk::Scene::Diary
