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

// The Japanese house rules of tools/locale/ja/glossary.json over a translation
// and its interface texts ({key: text}, may be null): a glossary term's other
// form, another voice's first person in a guest's or the keeper's lines,
// half-width ? ! :, no full-width space after ！ or ？ where the text goes on,
// a measuring number left in kanji, a half-width space inside a name. One
// message each, naming the record and field; empty when all hold. Texts with
// no Japanese letter (English left in place) are not held to them.
std::vector<std::string> CheckWording(const nlohmann::ordered_json& translated,
                                      const nlohmann::json& interfaceTexts,
                                      const nlohmann::json& glossary);

}  // namespace Vesk::Json
