/*
 * Pairs the texts of the master data, the system messages and the interface texts with their boxes
 * and runs each pair through one Checker, which writes into the report that is returned. Absent
 * lists and fields come out empty and are skipped, so partial data still gives a report.
 * Placeholders are filled before the fit. The order matters in two places: the system map is
 * filled before the messages are looked up, and the character loop gathers the names that the
 * welcome-back line joins later.
 */
#include "scenes/TextFitCheck.h"

#include <nlohmann/json.hpp>

#include "data/master/MasterEntity.h"
#include "screens/help/HelpScreen.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/save/SaveTransferTexts.h"
#include "stall/BalloonLayout.h"
#include "widgets/TextBoxes.h"
#include "widgets/TextFit.h"

namespace {

using nlohmann::json;
namespace tb = text_boxes;

// Replaces each occurrence and goes on searching behind the inserted text, so a replacement that
// contains the search text is not expanded again. The search text must not be empty, since an
// empty one matches at every position.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

class Checker {
 public:
  // Keeps references only: the metrics and the report must outlive the checker, and faults land
  // directly in the caller's report.
  Checker(const engine::ui::TextMetrics& m, TextFitReport& r) : metrics_(m), report_(r) {}

  void Fit(const std::string& where, const TextBox& box, const std::string& text) {
    TextFitBox b;
    b.width = box.size.x;
    b.height = box.size.y;
    b.roundness = box.roundness;
    b.lineSpacing = box.lineSpacing;
    // Balancing is on only for boxes whose text is centred horizontally, where the anchor is 0.5.
    b.balance = engine::ui::AnchorX(box.alignment) == 0.5f;
    Fit(where, box.name, b, box.floorSize, text);
  }

  void Fit(const std::string& where, const std::string& boxName, const TextFitBox& box, float floor,
           const std::string& text) {
    // An empty text is not counted as checked, so missing fields do not raise the total.
    if (text.empty()) return;
    ++report_.checked;
    // The floor is passed for both sizes, so the text is judged at that one size with no range to
    // choose from.
    const TextFitResult r = FitText(text, box, floor, floor, metrics_);
    if (!r.cut) return;
    ++report_.perBox[boxName];
    // Line breaks in the fitted text become " / ", so "ab" over "cd" is reported as "ab / cd".
    report_.faults.push_back(where + " (" + boxName + "): \"" + text + "\" shows as \"" +
                             Replace(r.text, "\n", " / ") + "\"");
  }

 private:
  const engine::ui::TextMetrics& metrics_;
  TextFitReport& report_;
};

// A missing key or a value that is not a string gives an empty text, which Fit then skips.
std::string Str(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Written as JSON, so the number 7 shows as 7 and a string id keeps its quotes. An entry without
// an id shows as "?".
std::string Id(const json& j) {
  const auto it = j.find("id");
  return it != j.end() ? it->dump() : "?";
}

}  // namespace

TextFitReport CheckTextFit(const json& data, const json* interfaceTexts,
                           const engine::ui::TextMetrics& metrics) {
  TextFitReport report;
  Checker c(metrics, report);
  // Returns a reference, so the fallback is a static empty array that outlives the call; a loop
  // over it runs zero times.
  auto list = [&](const char* key) -> const json& {
    static const json empty = json::array();
    const auto it = data.find(key);
    return it != data.end() && it->is_array() ? *it : empty;
  };
  // Maps id to message. If an id appears twice, the later entry wins.
  std::map<std::string, std::string> system;
  for (const auto& s : list("system")) system[Str(s, "id")] = Str(s, "message");

  std::vector<std::string> names;
  for (const auto& ch : list("character")) {
    const std::string at = "character " + Id(ch);
    names.push_back(Str(ch, "name"));
    c.Fit(at + " appear_text", tb::kGreeting, Str(ch, "appear_text"));
    c.Fit(at + " check_text", tb::kFarewell, Str(ch, "check_text"));
    c.Fit(at + " advise_text", tb::kAdviceGuest, Str(ch, "advise_text"));
    c.Fit(at + " advise_oyaji_text", tb::kAdviceKeeper, Str(ch, "advise_oyaji_text"));
    c.Fit(at + " name", tb::kPopupName, Str(ch, "name"));
    c.Fit(at + " profile", tb::kProfile, Str(ch, "profile"));
    // The profile is shown in two boxes, so it is checked and counted once for each.
    c.Fit(at + " profile", tb::kPopupDetail, Str(ch, "profile"));
  }
  for (const auto& guest : list("guchi")) {
    const auto it = guest.find("guchi");
    if (it == guest.end() || !it->is_array()) continue;
    for (const auto& g : *it) {
      const std::string at = "guest " + Id(guest) + " grumble " + Id(g);
      // The balloon type selects the box; an entry without one is taken as type 0.
      const BalloonTextBox& b = BalloonText::Box(
          static_cast<Vesk::Json::Entity::BalloonType>(g.value("balloon_type", 0)));
      TextFitBox box;
      box.width = b.size.x;
      box.height = b.size.y;
      box.roundness = b.roundness;
      box.lineSpacing = BalloonText::kLineSpacing;
      // All balloon types report under the one name "balloon", so their faults add up in a single
      // perBox entry.
      c.Fit(at + " balloon_text", "balloon", box, BalloonText::kFloorSize, Str(g, "balloon_text"));
      const std::string title = Str(g, "guchi_title"), detail = Str(g, "guchi_detail");
      c.Fit(at + " guchi_title", tb::kPopupTitle, title);
      c.Fit(at + " guchi_title", tb::kGrumbleTitle, title);
      c.Fit(at + " guchi_detail", tb::kPopupDetail, detail);
      c.Fit(at + " guchi_detail", tb::kGrumbleDetail, detail);
      // Only grumbles flagged for the diary are held to the diary's boxes; the comment is checked
      // nowhere else.
      if (g.value("diary_flag", false)) {
        c.Fit(at + " guchi_title", tb::kDiaryRow, title);
        c.Fit(at + " guchi_title", tb::kDiaryTitle, title);
        c.Fit(at + " guchi_detail", tb::kDiaryDetail, detail);
        c.Fit(at + " diary_comment", tb::kDiaryComment, Str(g, "diary_comment"));
      }
    }
  }
  for (const auto& event : list("exit_event")) {
    const auto it = event.find("exit_event");
    if (it == event.end() || !it->is_array()) continue;
    for (const auto& page : *it) {
      const std::string at = "parting words " + Id(event) + " page " + Id(page);
      // A talk_type of 1 selects the keeper's boxes, and another value or none the guest's. Each
      // page must fit both the parting box and the replay box of its speaker.
      const bool keeper = page.value("talk_type", 0) == 1;
      const std::string talk = Str(page, "talk");
      c.Fit(at, keeper ? tb::kPartingKeeper : tb::kPartingGuest, talk);
      c.Fit(at, keeper ? tb::kReplayKeeper : tb::kReplayGuest, talk);
    }
  }
  for (const auto& food : list("food")) {
    const std::string at = "food " + Id(food);
    c.Fit(at + " name", tb::kFoodName, Str(food, "name"));
    c.Fit(at + " name", tb::kPopupName, Str(food, "name"));
    c.Fit(at + " detail", tb::kFoodDetail, Str(food, "detail"));
    c.Fit(at + " detail", tb::kPopupDetail, Str(food, "detail"));
  }

  // The system texts, with the longest values their placeholders take.
  auto sys = [&](const std::string& key, const TextBox& box, const std::string& arg = "") {
    // A message that the data lacks is skipped. Without an argument, "{0}" is replaced by nothing.
    const auto it = system.find(key);
    if (it != system.end()) c.Fit("system " + key, box, Replace(it->second, "{0}", arg));
  };
  sys("WELCOM_TEXT", tb::kWelcomeKeeper);
  sys("CHECK_PRE_TEXT", tb::kBillKeeper, "9999999");
  sys("GUEST_LEVEL_UP_DETAIL", tb::kPopupDetail);
  sys("REVIEW_TEXT1", tb::kReview);
  sys("REVIEW_TEXT2", tb::kReview);
  // The inner call fills the hours and the outer one the minutes: "{0}h {1}m" would become "23h
  // 59m". If the message is missing, the lookup yields an empty text and the lines using it are
  // checked with nothing in that place.
  const std::string hours =
      Replace(Replace(system["WELCOME_BACK_HOURS"], "{0}", "23"), "{1}", "59");
  sys("WELCOME_BACK_AWAY", tb::kWelcomeBackAway, hours);
  // Three guests is as many as the seats hold at once.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  // Joins the first three names of the sorted list, with the separator before the second and the
  // third. Length is counted in bytes, not drawn width: from names of 9, 7, 5 and 4 bytes the last
  // is left out. With fewer than three names, those there are get used.
  std::string three;
  for (size_t i = 0; i < names.size() && i < 3; ++i)
    three += (i ? system["WELCOME_BACK_NAME_SEPARATOR"] : "") + names[i];
  sys("WELCOME_BACK_GUESTS", tb::kWelcomeBackLine, three);
  sys("WELCOME_BACK_NO_GUESTS", tb::kWelcomeBackLine);
  sys("WELCOME_BACK_BALLOONS", tb::kWelcomeBackLine, "50");
  sys("WELCOME_BACK_ONE_BALLOON", tb::kWelcomeBackLine);
  sys("WELCOME_BACK_NO_BALLOONS", tb::kWelcomeBackLine);
  sys("WELCOME_BACK_POT_EMPTY", tb::kWelcomeBackLine, hours);
  sys("WELCOME_BACK_POT_WAS_EMPTY", tb::kWelcomeBackLine);
  sys("WELCOME_BACK_POT_WARM", tb::kWelcomeBackLine);

  // Moving a save: the settings' plates, the desktop's note and the toasts.
  namespace st = Vesk::SaveTransfer::Texts;
  // The box is chosen by comparing addresses, so kAll has to point at the very objects named here.
  // A text added to kAll without a case of its own is checked as a toast.
  for (const st::Text* t : st::kAll) {
    const TextBox& box = t == &st::kExportButton || t == &st::kImportButton ? tb::kSettingHalfButton
                         : t == &st::kImportNote                            ? tb::kSettingNote
                                                                            : tb::kToast;
    std::string text = t->english;
    if (interfaceTexts && interfaceTexts->is_object()) {
      const auto it = interfaceTexts->find(t->key);
      if (it == interfaceTexts->end() || !it->is_string()) continue;  // English, checked with it
      text = it->get<std::string>();
    }
    // Each text brings its own longest value for "{0}".
    c.Fit(std::string("interface ") + t->key, box, Replace(text, "{0}", t->longest));
  }
  // These two labels are checked only when a locale's texts are given. The test does not depend on
  // the key, so it ends the loop on the first pass.
  for (const char* key : {"SETTING_STAFF", "SETTING_LICENCES"}) {
    if (!interfaceTexts || !interfaceTexts->is_object()) break;
    if (const auto it = interfaceTexts->find(key); it != interfaceTexts->end() && it->is_string())
      c.Fit(std::string("interface ") + key, tb::kSettingHalfButton, it->get<std::string>());
  }

  // With no locale texts, the help pages and ad lines come from the code itself; otherwise they
  // are recognised by their keys below.
  if (!interfaceTexts) {
    const auto help = Vesk::Scene::Help::HelpPageTexts();
    for (size_t i = 0; i < help.size(); ++i)
      c.Fit("help page " + std::to_string(i + 1), tb::kHelpText, help[i]);
    const ads::AdCardLines cards = ads::CardLines();
    for (const auto& line : cards.interstitials) c.Fit("ad card", tb::kAdCard, line);
    for (const auto& line : cards.rectangles) c.Fit("ad rectangle", tb::kAdRect, line);
    for (const auto& line : cards.banners) c.Fit("ad banner", tb::kAdBanner, line);
  } else if (interfaceTexts->is_object()) {
    for (const auto& [key, value] : interfaceTexts->items()) {
      if (!value.is_string()) continue;
      const std::string at = "interface " + key;
      // Calling rfind with position 0 tests for a prefix. "HELP_1_TEXT" has 11 characters and
      // passes; "HELP_TEXT" has 9 and already fails on length. The length test comes before
      // compare, which needs at least five characters to step back over.
      const bool help = key.rfind("HELP_", 0) == 0 && key.size() > 10 &&
                        key.compare(key.size() - 5, 5, "_TEXT") == 0 && key != "HELP_TEXT";
      if (help) c.Fit(at, tb::kHelpText, value.get<std::string>());
      if (key.rfind("AD_CARD_", 0) == 0) c.Fit(at, tb::kAdCard, value.get<std::string>());
      if (key.rfind("AD_RECT_", 0) == 0) c.Fit(at, tb::kAdRect, value.get<std::string>());
      if (key.rfind("AD_BANNER_", 0) == 0) c.Fit(at, tb::kAdBanner, value.get<std::string>());
    }
  }
  return report;
}
