#pragma once
// Every kind of box the game shows a shipped text in, by name: its size in
// the label's own units, the font sizes it may take and how its lines sit.
// The layouts build their labels from these, and the fit check measures the
// shipped texts against the same boxes, so what is checked is what is drawn.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

struct TextBox {
  const char* name;
  engine::Vec2 at;    // the label's local position in its parent (a picture, a frame)
  engine::Vec2 size;  // of the label's rectangle
  float maxSize;      // the fitter tries from here
  float floorSize;    // down to here; a text that needs less is a fault of the box
  float lineSpacing = 1;
  float roundness = 0;  // see TextFitBox
  engine::ui::TextAnchor alignment = engine::ui::TextAnchor::kMiddleCenter;
};

namespace text_boxes {

// Conversation windows over a seat.
extern const TextBox kGreeting;       // the guest's welcome line
extern const TextBox kWelcomeKeeper;  // the keeper's welcome
extern const TextBox kFarewell;       // the guest's line on the bill paper
extern const TextBox kBillKeeper;     // the keeper's bill line with the amount
extern const TextBox kAdviceGuest;    // a completed guest's advice
extern const TextBox kAdviceKeeper;   // the keeper's answer
extern const TextBox kPartingGuest;   // one page of parting words, the guest's
extern const TextBox kPartingKeeper;  // one page of parting words, the keeper's
// The guest catalogue.
extern const TextBox kReplayGuest;  // a replayed page of parting words
extern const TextBox kReplayKeeper;
extern const TextBox kProfile;
extern const TextBox kGrumbleTitle;  // a grumble opened in the catalogue
extern const TextBox kGrumbleDetail;
// The diary.
extern const TextBox kDiaryRow;      // a row's title
extern const TextBox kDiaryTitle;    // the detail's title
extern const TextBox kDiaryComment;  // the keeper's comment
extern const TextBox kDiaryDetail;
// The rest.
extern const TextBox kFoodName;
extern const TextBox kFoodDetail;
extern const TextBox kPopupTitle;  // a new grumble's title
extern const TextBox kPopupName;   // a new guest's or food's name
extern const TextBox kPopupDetail;
extern const TextBox kHelpText;
extern const TextBox kReview;
extern const TextBox kWelcomeBackAway;
extern const TextBox kWelcomeBackLine;
extern const TextBox kAdCard;    // the interstitial's line
extern const TextBox kAdRect;    // the in-house rectangle's line
extern const TextBox kAdBanner;  // the in-house banner's line
// The settings.
extern const TextBox kSettingHalfButton;  // a plate of a row of two
extern const TextBox kSettingNote;        // a note in place of such a plate
extern const TextBox kToast;              // the short line over everything

// All of the above, for the fit check.
const std::vector<const TextBox*>& All();

}  // namespace text_boxes

// A child of parent named name placed and sized as box, with a label fitted
// there (the box's sizes, spacing and alignment).
engine::ui::Text* BoxedLabel(engine::Object* parent, const std::string& name, const TextBox& box,
                             engine::Color color, const std::string& text = "");
