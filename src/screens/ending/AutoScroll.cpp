/*
 * Looks up the scroll view on its own object once at start, then raises the content each frame
 * until the bottom shows.
 */
#include "screens/ending/AutoScroll.h"

#include <cmath>
#include <limits>

#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"

namespace Vesk::Scene::Ending {

void AutoScroll::Start() {
  _scrollRect = object().GetComponent<engine::ui::ScrollRect>();
  _content = _scrollRect ? _scrollRect->content.get() : nullptr;
}

bool AutoScroll::atBottom() const {
  // Without a scroll view this counts as finished, so a caller waiting for the end is not held up.
  if (!_scrollRect) return true;
  const float y = _scrollRect->verticalNormalizedPosition();
  return y <= 0 || std::fabs(y) < std::numeric_limits<float>::epsilon();
}

void AutoScroll::Update() {
  if (!_content || atBottom()) return;
  _content->transform().localPosition.y += scrollSpeed;
}

}  // namespace Vesk::Scene::Ending
