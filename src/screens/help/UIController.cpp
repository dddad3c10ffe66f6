/*
 * Sets the pager's page count from its content's children and turns the back key and the close
 * button into a jump to the last page.
 */
#include "screens/help/UIController.h"

#include "data/Utility.h"
#include "engine/Object.h"
#include "widgets/ScrollRectSnap.h"

namespace Vesk::Scene::Help {

void UIController::Awake() {
  _snap = object().GetComponent<ScrollRectSnap>();
  if (engine::Object* content = _snap ? _snap->content.get() : nullptr)
    _snap->HorizontalPages = static_cast<int>(content->childCount());
}

void UIController::Update() {
  if (Vesk::Utility::IsDownBackKey()) OnClickClose();
}

// Only starts the move; the destruction follows from reaching that page.
void UIController::OnClickClose() {
  if (_snap) _snap->SnapHorizontalTo(LAST_PAGE);
}

}  // namespace Vesk::Scene::Help
