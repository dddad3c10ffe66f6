#pragma once
// A translated master data file (assets/locale/<lang>/data.json) is the
// English file with other texts: the same records in the same order, the same
// ids, numbers and flags, and in each text the same {n} placeholders. Only
// the player-facing text fields may differ, and a text that is empty in the
// English ("no advice") stays empty, a written one stays written.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Vesk::Json {

// Every place where translated differs from english in more than its texts,
// one message each naming table, record and key; empty when they agree.
std::vector<std::string> CheckTranslation(const nlohmann::ordered_json& english,
                                          const nlohmann::ordered_json& translated);

}  // namespace Vesk::Json
