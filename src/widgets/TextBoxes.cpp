#include "widgets/TextBoxes.h"

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "widgets/Layout.h"
#include "widgets/TextFitter.h"

namespace text_boxes {

using engine::ui::TextAnchor;
constexpr TextAnchor kLeft = TextAnchor::kUpperLeft;

// A seat's bubbles (drawn at 0.72): inside the body of talk_guest (drawn
// 260 x 144, body y 6..110), below the bill's header strip (talk_bill drawn
// 260 x 170, y 53..147), and right of the keeper's mark in talk_oyaji
// (260 x 112, text from x 56, body y 14..80).
const TextBox kGreeting = {"greeting", {0, 13}, {220, 90}, 22, 16, 0.9f, 0.3f};
const TextBox kWelcomeKeeper = {"welcome", {21, 9}, {190, 66}, 22, 16, 0.9f};
const TextBox kFarewell = {"farewell", {0, -15}, {216, 88}, 22, 16, 0.9f};
const TextBox kBillKeeper = {"bill", {21, 9}, {190, 66}, 22, 16, 0.9f};
// The advice and the parting words hold the counter alone (the others are
// greyed), so their bubbles are wide and drawn at full size: the guest's
// 520 x 170 (the advice's 520 x 200), the keeper's 520 x 150, the same
// pictures stretched.
const TextBox kAdviceGuest = {"advice", {0, 22}, {432, 104}, 22, 17, 0.9f, 0.2f};
const TextBox kAdviceKeeper = {"advice keeper", {38, 13}, {372, 84}, 22, 17, 0.9f};
const TextBox kPartingGuest = {"parting words", {0, 15}, {448, 100}, 22, 17, 0.9f, 0.3f};
const TextBox kPartingKeeper = {"parting words keeper", {38, 13}, {372, 84}, 22, 17, 0.9f};
// The catalogue's replay: 520 x 190 and 520 x 170 bubbles.
const TextBox kReplayGuest = {"replay", {0, 17}, {440, 112}, 22, 17, 0.9f, 0.3f};
const TextBox kReplayKeeper = {"replay keeper", {41, 15}, {372, 100}, 22, 17, 0.9f};
// Between the name and the favourite foods (their tops at y 182).
const TextBox kProfile = {"profile", {100, 266}, {340, 150}, 19, 16, 1, 0, kLeft};
const TextBox kGrumbleTitle = {"grumble title", {0, -40}, {480, 56}, 32, 22};
const TextBox kGrumbleDetail = {"grumble detail", {0, -190}, {470, 220}, 22, 18, 1, 0, kLeft};
const TextBox kDiaryRow = {"diary row", {32, 0}, {336, 56}, 24, 18, 1, 0, TextAnchor::kMiddleLeft};
const TextBox kDiaryTitle = {"diary title", {20, 0}, {400, 60}, 28, 20};
// In the diary's keeper bubble (talk_oyaji at 300 x 170), right of the mark.
const TextBox kDiaryComment = {"diary comment", {23, 15}, {222, 100}, 20, 15, 0.95f};
const TextBox kDiaryDetail = {"diary detail", {0, -200}, {470, 240}, 22, 18, 1, 0, kLeft};
const TextBox kFoodName = {"food name", {0, 40}, {460, 60}, 38, 26};
const TextBox kFoodDetail = {"food description", {0, -170}, {440, 320}, 26, 20, 1, 0, kLeft};
const TextBox kPopupTitle = {"popup title", {33, 2}, {376, 56}, 28, 20};
const TextBox kPopupName = {"popup name", {0, -60}, {480, 60}, 32, 22};
const TextBox kPopupDetail = {"popup", {0, -190}, {470, 180}, 22, 17, 1, 0, kLeft};
const TextBox kHelpText = {"help", {0, -140}, {440, 360}, 27, 20, 1, 0, kLeft};
const TextBox kReview = {"review", {0, -20}, {480, 220}, 24, 18, 1, 0, TextAnchor::kMiddleLeft};
const TextBox kWelcomeBackAway = {"welcome back", {0, 130}, {440, 44}, 28, 20};
const TextBox kWelcomeBackLine = {"welcome back line", {0, 0}, {440, 56}, 22, 16};
// In the paper panel of the interstitial (560 x 900, panel y 560..820).
const TextBox kAdCard = {"ad card", {0, -240}, {440, 220}, 26, 20};
const TextBox kAdRect = {"ad rectangle", {0, -70}, {270, 80}, 17, 13};
const TextBox kAdBanner = {"ad banner", {26, 0}, {256, 40}, 12, 10};
// On a 270 x 88 plate of the settings.
const TextBox kSettingHalfButton = {"setting button", {0, 2}, {240, 64}, 30, 20};
const TextBox kSettingNote = {"setting note", {0, 0}, {260, 88}, 20, 14};
// The toast: three lines at its one size (a refused import says why).
const TextBox kToast = {"toast", {0, 0}, {570, 116}, 20, 20};

const std::vector<const TextBox*>& All() {
  static const std::vector<const TextBox*> all = {
      &kGreeting,        &kWelcomeKeeper, &kFarewell,      &kBillKeeper,  &kAdviceGuest,
      &kAdviceKeeper,    &kPartingGuest,  &kPartingKeeper, &kReplayGuest, &kReplayKeeper,
      &kProfile,         &kGrumbleTitle,  &kGrumbleDetail, &kDiaryRow,    &kDiaryTitle,
      &kDiaryComment,    &kDiaryDetail,   &kFoodName,      &kFoodDetail,  &kPopupTitle,
      &kPopupName,       &kPopupDetail,   &kHelpText,      &kReview,      &kWelcomeBackAway,
      &kWelcomeBackLine, &kAdCard,        &kAdRect,        &kAdBanner,    &kSettingHalfButton,
      &kSettingNote,     &kToast};
  return all;
}

}  // namespace text_boxes

engine::ui::Text* BoxedLabel(engine::Object* parent, const std::string& name, const TextBox& box,
                             engine::Color color, const std::string& text) {
  engine::Object* o = layout::Child(parent, name, {box.at.x, box.at.y, 0}, box.size);
  engine::ui::Text* t = layout::Label(o, text, box.maxSize, color, box.alignment);
  t->lineSpacing = box.lineSpacing;
  auto* fit = o->AddComponent<TextFitter>();
  fit->maxSize = box.maxSize;
  fit->minSize = box.floorSize;
  fit->roundness = box.roundness;
  // Text set to the left reads as a column: only its lone last lines are evened out.
  fit->balance = engine::ui::AnchorX(box.alignment) == 0.5f;
  fit->Refit();
  return t;
}
