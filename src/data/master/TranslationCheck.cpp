/*
 * Holds two independent checks on a translated data file, each returning a list of messages and
 * leaving its input unchanged. The first walks the English and translated JSON side by side,
 * pairing records by position, and lets a Comparer decide field by field what may differ. The
 * second flattens the translation into a list of texts, each tagged with its place and speaker,
 * adds the interface texts, and runs glossary, voice and typography rules over that list. Both use
 * the same table of text fields, the second for its plain tables. Typography rules work on decoded
 * code points where single bytes would not do.
 */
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
  // A field listed here may differ in wording; others must equal the English value. A table
  // without an entry has no texts, so CheckTranslation holds all its fields to equality.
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
  // Sorting lets a translation change the order but not the count: "{1} of {0}" matches "{0} of
  // {1}", while "{0}" does not match "{0} {0}".
  std::sort(out.begin(), out.end());
  return out;
}

// An empty string is blank as well, since the search finds nothing in it. A full-width space is
// not in the set and counts as written text.
bool Blank(const std::string& s) {
  return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// ordered_json keeps the keys in file order, so comparing two of these lists also catches keys
// that were merely reordered.
std::vector<std::string> KeysOf(const ordered_json& o) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : o.items()) keys.push_back(k);
  return keys;
}

// Gathers messages over many Record calls. CheckTranslation adds its own to the same list, which
// keeps them in the order of the walk.
class Comparer {
 public:
  std::vector<std::string> out;

  // Compares one pair of records: the fields named in texts by placeholders and blankness, the
  // others by value. skip names a key whose value the caller compares itself; the key must still
  // be present on both sides.
  void Record(const std::string& where, const ordered_json& en, const ordered_json& tr,
              const std::set<std::string>& texts, std::string_view skip = {}) {
    if (!en.is_object() || !tr.is_object()) {
      if (en != tr) out.push_back(where + ": differs from the English record");
      return;
    }
    // Stops here on a difference, because the loop below takes each English key from tr with at(),
    // which throws when the key is absent.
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
      // Two values that are equal but not strings are reported too: a text field has to hold a
      // string on both sides, and get_ref below throws for another type.
      if (!mine.is_string() || !value.is_string()) {
        out.push_back(fmt::format("{}: \"{}\" is not a text", where, key));
        continue;
      }
      const auto& a = value.get_ref<const std::string&>();
      const auto& b = mine.get_ref<const std::string&>();
      // If the English is "{0} coins" and the translation has no {0}, the message shows [] against
      // ["{0}"].
      if (Placeholders(a) != Placeholders(b))
        out.push_back(fmt::format("{}: \"{}\" has placeholders {}, the English has {}", where, key,
                                  ordered_json(Placeholders(b)).dump(),
                                  ordered_json(Placeholders(a)).dump()));
      // Works in both directions: a text left untranslated as blank, and a text written where the
      // English has none.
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
  // The walk goes on after this message, so the tables that both files share are still compared.
  if (KeysOf(english) != KeysOf(translated))
    c.out.push_back(fmt::format("file: top-level keys {}, the English file has {}",
                                ordered_json(KeysOf(translated)).dump(),
                                ordered_json(KeysOf(english)).dump()));
  static const std::set<std::string> kNone;
  for (const auto& [table, en] : english.items()) {
    // A table absent from the translation was already reported by the key comparison above.
    if (!translated.contains(table) || !en.is_array() || !translated.at(table).is_array()) continue;
    const auto& tr = translated.at(table);
    if (en.size() != tr.size())
      c.out.push_back(
          fmt::format("{}: {} records, the English file has {}", table, tr.size(), en.size()));
    const auto it = TextFields().find(table);
    const auto& texts = it == TextFields().end() ? kNone : it->second;
    const bool nested = table == "guchi" || table == "exit_event";
    // After a count mismatch the common leading part is still compared. Pairing is by index, so
    // one record dropped in the middle also shifts the pairs after it and can cause many messages.
    for (size_t i = 0; i < std::min(en.size(), tr.size()); ++i) {
      const std::string where = fmt::format("{}[{}]", table, i);
      if (!nested) {
        c.Record(where, en[i], tr[i], texts);
        continue;
      }
      // A group: its own keys are shared, its inner records carry the texts.
      c.Record(where, en[i], tr[i], kNone, table);
      // If one side alone lacks the inner list, Record has reported the differing keys; if both
      // lack it, there is nothing more to compare.
      if (!en[i].is_object() || !tr[i].is_object() || !en[i].contains(table) ||
          !tr[i].contains(table))
        continue;
      // The inner list sits under the table's own name, as in guchi[0]["guchi"], which is why
      // table serves as the key here and as skip above.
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

namespace {

// These share the voice field with guest ids written as text, and CheckWording looks the voice up
// in the glossary's "voices" under the same string.
constexpr const char* kKeeper = "keeper";
constexpr const char* kNarration = "narration";

struct Voiced {
  std::string where, voice, text;
};

// Code points of a UTF-8 text (bytes that do not decode are skipped).
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the sequence length: 110 means 2, 1110 means 3, 11110
    // means 4. A stray continuation byte gives 0.
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the first byte, and each further byte adds six. For あ (E3
    // 81 82): 0x3, then 0xC1, then 0x3042.
    char32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Covers hiragana, katakana and the main kanji block. Full-width marks such as ！ lie outside, so a
// text of such marks alone does not count as Japanese.
bool IsJapaneseLetter(char32_t c) {
  return (c >= 0x3040 && c <= 0x30ff) || (c >= 0x4e00 && c <= 0x9fff);
}

const std::u32string kNumerals = U"〇一二三四五六七八九十百千万";
// Leaves out 十, 百, 千 and 万, so a lone one before a unit passes. That spares 十分, which is also the
// ordinary word for "enough".
const std::u32string kDigits = U"〇一二三四五六七八九";
// What may directly follow ！ or ？: another mark, a closing bracket, a line break or the full-width
// space itself.
const std::u32string kAfterMark = U"！？」』）\n　";
const std::u32string kUnits[] = {U"時",     U"分",     U"秒",       U"歳", U"円", U"パーセント",
                                 U"センチ", U"キロ",   U"メートル", U"階", U"年", U"か月",
                                 U"週間",   U"ページ", U"枚目",     U"番"};

// The inverse of Decode, used to quote pieces of a decoded text in messages.
std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

// The first number that measures still written in kanji: two numerals or
// more, or one digit before a unit of measure; empty when none.
std::string KanjiMeasure(const std::u32string& t) {
  for (size_t i = 0; i < t.size();) {
    if (kNumerals.find(t[i]) == std::u32string::npos) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < t.size() && kNumerals.find(t[j]) != std::u32string::npos) ++j;
    // 二十分 has the run 二十, two numerals long, so it is returned whatever follows it.
    if (j - i >= 2) return Encode(t.substr(i, j - i));
    // 三時 returns 三, while 三人 passes because 人 is not among the units. At the end of the text j
    // equals t.size(), which compare accepts, and no unit matches.
    if (kDigits.find(t[i]) != std::u32string::npos)
      for (const auto& u : kUnits)
        if (t.compare(j, u.size(), u) == 0) return Encode(t.substr(i, 1));
    i = j;
  }
  return {};
}

// A missing or non-string field becomes an empty text, which CheckWording then skips for having no
// Japanese letter.
std::string Str(const ordered_json& o, const char* key) {
  return o.is_object() && o.contains(key) && o.at(key).is_string() ? o.at(key).get<std::string>()
                                                                   : std::string();
}

// A string id is taken without the quotes dump() would add, so 3 and "3" both give 3. The result
// also serves as the guest's voice, so it must have the form of the glossary's keys.
std::string Id(const ordered_json& o) {
  return o.is_object() && o.contains("id")
             ? (o.at("id").is_string() ? o.at("id").get<std::string>() : o.at("id").dump())
             : "?";
}

// Every text of the file with whose voice it is: a guest id, the keeper, or narration.
std::vector<Voiced> VoicedTexts(const ordered_json& data) {
  std::vector<Voiced> out;
  if (!data.is_object()) return out;
  // Returns a reference to avoid copying a table. The empty fallback is static so that the
  // reference outlives the call.
  const auto list = [&](const char* table) -> const ordered_json& {
    static const ordered_json none = ordered_json::array();
    return data.contains(table) && data.at(table).is_array() ? data.at(table) : none;
  };
  for (const auto& c : list("character"))
    for (const char* f :
         {"name", "profile", "appear_text", "check_text", "advise_text", "advise_oyaji_text"}) {
      // A std::string makes the comparisons below test the characters; on const char* they would
      // compare pointers.
      const std::string field = f;
      const std::string voice = field == "name" || field == "profile" ? kNarration
                                : field == "advise_oyaji_text"        ? kKeeper
                                                                      : Id(c);
      out.push_back({fmt::format("character {} \"{}\"", Id(c), f), voice, Str(c, f)});
    }
  for (const auto& g : list("guchi")) {
    if (!g.is_object() || !g.contains("guchi") || !g.at("guchi").is_array()) continue;
    for (const auto& r : g.at("guchi"))
      for (const char* f : {"balloon_text", "guchi_title", "guchi_detail", "diary_comment"})
        out.push_back({fmt::format("guchi {} grumble {} \"{}\"", Id(g), Id(r), f),
                       std::string(f) == "diary_comment" ? kKeeper : Id(g), Str(r, f)});
  }
  for (const auto& g : list("exit_event")) {
    // The id must be an integer here because the guest is worked out from it: 307 / 100 gives 3,
    // the same text that Id gives for guest 3.
    if (!g.is_object() || !g.contains("exit_event") || !g.at("exit_event").is_array() ||
        !g.contains("id") || !g.at("id").is_number_integer())
      continue;
    // A parting's id is the guest's id times 100 plus the grumble it follows.
    const std::string guest = std::to_string(g.at("id").get<int>() / 100);
    for (const auto& p : g.at("exit_event")) {
      // A page without talk_type counts as spoken by the guest.
      const bool keeper = p.is_object() && p.value("talk_type", 0) == 1;
      out.push_back({fmt::format("exit_event {} page {}", Id(g), Id(p)), keeper ? kKeeper : guest,
                     Str(p, "talk")});
    }
  }
  // at() throws for a table that TextFields does not list, so a table added here needs an entry
  // there too.
  for (const char* table : {"ending", "food", "notification", "system"})
    for (const auto& r : list(table)) {
      if (!r.is_object()) continue;
      for (const auto& [key, value] : r.items())
        if (TextFields().at(table).contains(key) && value.is_string())
          out.push_back({fmt::format("{} {} \"{}\"", table, Id(r), key), kNarration,
                         value.get<std::string>()});
    }
  return out;
}

std::vector<std::string> Strings(const nlohmann::json& o, const char* key) {
  std::vector<std::string> out;
  if (o.is_object() && o.contains(key) && o.at(key).is_array())
    for (const auto& v : o.at(key))
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

}  // namespace

std::vector<std::string> CheckWording(const ordered_json& translated,
                                      const nlohmann::json& interfaceTexts,
                                      const nlohmann::json& glossary) {
  std::vector<std::string> out;
  auto voiced = VoicedTexts(translated);
  if (interfaceTexts.is_object())
    for (const auto& [key, value] : interfaceTexts.items())
      if (value.is_string())
        voiced.push_back(
            {fmt::format("interface \"{}\"", key), kNarration, value.get<std::string>()});
  // Without a usable glossary these fall back to empty lists, so the term and voice rules find
  // nothing while the typography rules still run.
  const auto terms = glossary.is_object() && glossary.contains("terms") ? glossary.at("terms")
                                                                        : nlohmann::json::array();
  const auto voices = glossary.is_object() && glossary.contains("voices")
                          ? glossary.at("voices")
                          : nlohmann::json::object();
  for (const auto& [where, voice, text] : voiced) {
    // The code points serve the rules on single characters. Glossary forms are searched in the
    // UTF-8 bytes, where a whole character cannot match inside another one.
    const auto cps = Decode(text);
    if (std::none_of(cps.begin(), cps.end(), IsJapaneseLetter)) continue;
    for (const auto& t : terms) {
      if (!t.is_object()) continue;
      // A term limited to narration applies to the keeper's lines as well; guests' lines are
      // exempt.
      if (t.value("in", "") == kNarration && voice != kNarration && voice != kKeeper) continue;
      // Allowed phrases are blanked out before the search, so a rejected form inside one is not
      // reported while the same form elsewhere is. A zero byte takes the phrase's place, because
      // plain removal could join its neighbours into a false match.
      std::string masked = text;
      for (const auto& keep : Strings(t, "except"))
        for (size_t p = masked.find(keep); !keep.empty() && p != std::string::npos;
             p = masked.find(keep, p + 1))
          masked.replace(p, keep.size(), std::string(1, '\0'));
      for (const auto& other : Strings(t, "not"))
        if (!other.empty() && masked.find(other) != std::string::npos)
          out.push_back(fmt::format("{}: \"{}\" for {}: the glossary's form is \"{}\": {}", where,
                                    other, t.value("en", "?"), t.value("use", "?"), text));
    }
    // Searches the unmasked text: a term's "except" phrases do not apply to the voice rule.
    if (voices.is_object() && voices.contains(voice))
      for (const auto& other : Strings(voices.at(voice), "not"))
        if (!other.empty() && text.find(other) != std::string::npos)
          out.push_back(fmt::format("{}: \"{}\" in the voice of {}, who says \"{}\": {}", where,
                                    other, voice == kKeeper ? "the keeper" : "guest " + voice,
                                    voices.at(voice).value("first_person", "?"), text));
    // Reports the first such mark in the text. Bytes of multi-byte UTF-8 characters are all 0x80
    // or higher, so they cannot be mistaken for these ASCII marks.
    if (const auto p = text.find_first_of("?!:"); p != std::string::npos)
      out.push_back(fmt::format("{}: a half-width \"{}\" (Japanese texts use ？ ！ ：): {}", where,
                                text[p], text));
    if (const auto m = KanjiMeasure(cps); !m.empty())
      out.push_back(fmt::format(
          "{}: \"{}\" is a number that measures: write it in Arabic numerals: {}", where, m, text));
    for (size_t i = 0; i + 1 < cps.size(); ++i)
      if ((cps[i] == U'！' || cps[i] == U'？') &&
          kAfterMark.find(cps[i + 1]) == std::u32string::npos) {
        out.push_back(fmt::format("{}: no full-width space after \"{}\" where the text goes on: {}",
                                  where, Encode(cps.substr(i, 1)), text));
        break;
      }
  }
  // Looks for the ASCII space; a full-width space inside a name passes.
  if (translated.is_object() && translated.contains("character") &&
      translated.at("character").is_array())
    for (const auto& c : translated.at("character"))
      if (Str(c, "name").find(' ') != std::string::npos)
        out.push_back(fmt::format("character {} \"name\": a half-width space inside the name: {}",
                                  Id(c), Str(c, "name")));
  return out;
}

}  // namespace Vesk::Json
