#pragma once
// The fit check: every text a master data file ships, in the box the game
// shows it in (see TextBoxes), fitted at that box's floor size with a real
// font measure. A text that would need an ellipsis there, or whose lines
// would fall outside the box, is a fault; a text shown a page at a time is
// checked page by page.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine::ui {
class TextMetrics;
}

struct TextFitReport {
  int checked = 0;                    // texts measured, once per box they show in
  std::vector<std::string> faults;    // one line each: where, which box, the text as cut
  std::map<std::string, int> perBox;  // faults by box name
};

// data: a master data file; interfaceTexts: the locale's interface texts
// (key to text), or null for the English ones written in the code.
TextFitReport CheckTextFit(const nlohmann::json& data, const nlohmann::json* interfaceTexts,
                           const engine::ui::TextMetrics& metrics);
