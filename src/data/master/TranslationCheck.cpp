#include "data/master/TranslationCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace Vesk::Json {

namespace {

using nlohmann::ordered_json;

// The player-facing texts of each table; of the inner records for "guchi"
// and "exit_event".
const std::map<std::string, std::set<std::string>, std::less<>>& TextFields() {
  static const std::map<std::string, std::set<std::string>, std::less<>> fields = {
      {"character",
       {"name", "profile", "appear_text", "check_text", "advise_text", "advise_oyaji_text"}},
      {"ending", {"text_1", "text_2"}},
      {"food", {"name", "detail"}},
      {"guchi", {"balloon_text", "guchi_title", "guchi_detail", "diary_comment"}},
      {"exit_event", {"talk"}},
      {"notification", {"message"}},
      {"system", {"message"}},
  };
  return fields;
}

std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex re(R"(\{\d+\})");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back(it->str());
  std::sort(out.begin(), out.end());
  return out;
}

bool Blank(const std::string& s) {
  return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::vector<std::string> KeysOf(const ordered_json& o) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : o.items()) keys.push_back(k);
  return keys;
}

class Comparer {
 public:
  std::vector<std::string> out;

  void Record(const std::string& where, const ordered_json& en, const ordered_json& tr,
              const std::set<std::string>& texts, std::string_view skip = {}) {
    if (!en.is_object() || !tr.is_object()) {
      if (en != tr) out.push_back(where + ": differs from the English record");
      return;
    }
    if (KeysOf(en) != KeysOf(tr)) {
      out.push_back(fmt::format("{}: keys {}, the English record has {}", where,
                                ordered_json(KeysOf(tr)).dump(), ordered_json(KeysOf(en)).dump()));
      return;
    }
    for (const auto& [key, value] : en.items()) {
      if (key == skip) continue;
      const auto& mine = tr.at(key);
      if (!texts.contains(key)) {
        if (mine != value)
          out.push_back(fmt::format("{}: \"{}\" is {}, the English file has {}", where, key,
                                    mine.dump(), value.dump()));
        continue;
      }
      if (!mine.is_string() || !value.is_string()) {
        out.push_back(fmt::format("{}: \"{}\" is not a text", where, key));
        continue;
      }
      const auto& a = value.get_ref<const std::string&>();
      const auto& b = mine.get_ref<const std::string&>();
      if (Placeholders(a) != Placeholders(b))
        out.push_back(fmt::format("{}: \"{}\" has placeholders {}, the English has {}", where, key,
                                  ordered_json(Placeholders(b)).dump(),
                                  ordered_json(Placeholders(a)).dump()));
      if (Blank(a) != Blank(b))
        out.push_back(fmt::format("{}: \"{}\" is {} where the English is {}", where, key,
                                  Blank(b) ? "empty" : "written", Blank(a) ? "empty" : "written"));
    }
  }
};

}  // namespace

std::vector<std::string> CheckTranslation(const ordered_json& english,
                                          const ordered_json& translated) {
  Comparer c;
  if (!english.is_object() || !translated.is_object()) return {"file: top level is not an object"};
  if (KeysOf(english) != KeysOf(translated))
    c.out.push_back(fmt::format("file: top-level keys {}, the English file has {}",
                                ordered_json(KeysOf(translated)).dump(),
                                ordered_json(KeysOf(english)).dump()));
  static const std::set<std::string> kNone;
  for (const auto& [table, en] : english.items()) {
    if (!translated.contains(table) || !en.is_array() || !translated.at(table).is_array()) continue;
    const auto& tr = translated.at(table);
    if (en.size() != tr.size())
      c.out.push_back(
          fmt::format("{}: {} records, the English file has {}", table, tr.size(), en.size()));
    const auto it = TextFields().find(table);
    const auto& texts = it == TextFields().end() ? kNone : it->second;
    const bool nested = table == "guchi" || table == "exit_event";
    for (size_t i = 0; i < std::min(en.size(), tr.size()); ++i) {
      const std::string where = fmt::format("{}[{}]", table, i);
      if (!nested) {
        c.Record(where, en[i], tr[i], texts);
        continue;
      }
      // A group: its own keys are shared, its inner records carry the texts.
      c.Record(where, en[i], tr[i], kNone, table);
      if (!en[i].is_object() || !tr[i].is_object() || !en[i].contains(table) ||
          !tr[i].contains(table))
        continue;
      const auto& ei = en[i].at(table);
      const auto& ti = tr[i].at(table);
      if (!ei.is_array() || !ti.is_array()) {
        if (ei != ti) c.out.push_back(where + ": differs from the English record");
        continue;
      }
      const std::string group =
          fmt::format("{} (id {})", where, en[i].contains("id") ? en[i].at("id").dump() : "?");
      if (ei.size() != ti.size())
        c.out.push_back(
            fmt::format("{}: {} entries, the English file has {}", group, ti.size(), ei.size()));
      for (size_t j = 0; j < std::min(ei.size(), ti.size()); ++j)
        c.Record(fmt::format("{}[{}]", group, j), ei[j], ti[j], texts);
    }
  }
  return c.out;
}

}  // namespace Vesk::Json
