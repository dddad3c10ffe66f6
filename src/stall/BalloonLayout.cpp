#include "stall/BalloonLayout.h"

#include <array>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "widgets/TextFitter.h"

namespace {

// From the picture's own coordinates (224 x 128, y down) of the box's corners.
constexpr BalloonTextBox FromPicture(float x0, float y0, float x1, float y1, float roundness) {
  return {{(x0 + x1) / 2 - 112, 64 - (y0 + y1) / 2}, {x1 - x0, y1 - y0}, roundness};
}

// By topic; keep in step with the outlines in tools/art/artlib/balloons.py.
constexpr std::array<BalloonTextBox, 7> kBoxes = {
    FromPicture(18, 14, 206, 93, 1.0f),  // light: round
    FromPicture(22, 26, 202, 94, 0.6f),  // love: two lobes on top
    FromPicture(20, 16, 204, 92, 0.0f),  // work: a card
    FromPicture(20, 26, 204, 92, 0.0f),  // home: under the roof
    FromPicture(22, 16, 202, 92, 1.0f),  // world: a cloud
    FromPicture(20, 13, 204, 87, 1.0f),  // myself: a thought bubble
    FromPicture(26, 18, 198, 86, 1.0f),  // important: a burst
};

}  // namespace

const BalloonTextBox& BalloonText::Box(Vesk::Json::Entity::BalloonType type) {
  const auto i = static_cast<size_t>(type);
  return kBoxes[i < kBoxes.size() ? i : 0];
}

void BalloonText::LayOut(engine::Object& label, Vesk::Json::Entity::BalloonType type) {
  const BalloonTextBox& box = Box(type);
  label.transform().localPosition = {box.centre.x, box.centre.y, 0};
  label.transform().size = box.size;
  if (auto* t = label.GetComponent<engine::ui::Text>()) t->lineSpacing = kLineSpacing;
  auto* fit = label.GetComponent<TextFitter>();
  if (!fit) fit = label.AddComponent<TextFitter>();
  fit->maxSize = kMaxSize;
  fit->minSize = kFloorSize;
  fit->roundness = box.roundness;
  fit->Refit();
}
