/*
 * Turns the master data JSON text into typed tables and stops at the first value that does not
 * fit, so a caller gets complete tables or a MasterDataError. Parse reads the tables one after
 * another. EachRecord walks an array, and a lambda for each table copies the fields out through
 * Str, Int, Bool and IntList. A Where travels with every read so that a failure names the file,
 * table, record and key. The readers return references into the parsed root, which has to outlive
 * them.
 */
#include "data/master/MasterData.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "data/JsonText.h"

namespace Vesk::Json {
namespace {

using nlohmann::json;
using namespace Entity;

// Where a value sits in the file, for messages.
struct Where {
  // A view of the name given to Parse, so a Where must not be kept beyond that call.
  std::string_view file;
  std::string table;
  std::string record;  // "record 3 (id 5)" or "group 1 (id 4), record 3 (id 5)"

  // Empty parts are left out of the message: a missing table has neither record nor key, a record
  // that is not an object has no key. Since this never returns, the readers go on after it without
  // a fallback value.
  [[noreturn]] void Fail(std::string_view key, std::string_view what) const {
    std::string msg = fmt::format("{}: table \"{}\"", file, table);
    if (!record.empty()) msg += ", " + record;
    if (!key.empty()) msg += fmt::format(", key \"{}\"", key);
    throw MasterDataError(msg + ": " + std::string(what));
  }
};

// The words follow "found" in the messages. Signed and unsigned share one text because the JSON
// library stores a parsed non-negative integer as unsigned.
const char* TypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number with a fraction";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Only absence fails here. A key holding null is returned, and the typed reader then refuses it as
// "found null".
const json& Member(const json& rec, const Where& w, const char* key) {
  auto it = rec.find(key);
  if (it == rec.end()) w.Fail(key, "missing");
  return *it;
}

// Takes whole numbers only: 5 passes, while 5.0 is stored as a float and is refused.
std::int32_t ToInt(const json& v, const Where& w, std::string_view key) {
  if (!v.is_number_integer())
    w.Fail(key, fmt::format("expected an integer, found {}", TypeName(v)));
  const auto n = v.get<std::int64_t>();
  // The unsigned test catches values that wrap in the 64-bit read: 18446744073709551615 becomes -1
  // there and would pass the signed range test.
  if (n < INT32_MIN || n > INT32_MAX ||
      (v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX))
    w.Fail(key, fmt::format("{} does not fit a 32-bit integer", v.dump()));
  return static_cast<std::int32_t>(n);
}

std::int32_t Int(const json& rec, const Where& w, const char* key) {
  return ToInt(Member(rec, w, key), w, key);
}

std::string Str(const json& rec, const Where& w, const char* key) {
  const json& v = Member(rec, w, key);
  if (!v.is_string()) w.Fail(key, fmt::format("expected a string, found {}", TypeName(v)));
  return v.get<std::string>();
}

// Strict about the type: 0, 1 and "true" are refused.
bool Bool(const json& rec, const Where& w, const char* key) {
  const json& v = Member(rec, w, key);
  if (!v.is_boolean()) w.Fail(key, fmt::format("expected a boolean, found {}", TypeName(v)));
  return v.get<bool>();
}

// An empty array gives an empty list. A bad element is reported with its zero-based position, such
// as "favorite_food_ids[2]".
std::vector<std::int32_t> IntList(const json& rec, const Where& w, const char* key) {
  const json& v = Member(rec, w, key);
  if (!v.is_array())
    w.Fail(key, fmt::format("expected an array of integers, found {}", TypeName(v)));
  std::vector<std::int32_t> out;
  for (size_t i = 0; i < v.size(); ++i)
    out.push_back(ToInt(v[i], w, fmt::format("{}[{}]", key, i)));
  return out;
}

// A table must be present even when it has no records; an empty array is accepted.
const json& Table(const json& root, std::string_view file, const char* key) {
  auto it = root.find(key);
  Where w{file, key, {}};
  if (it == root.end()) w.Fail({}, "the table is missing");
  if (!it->is_array())
    w.Fail({}, fmt::format("expected an array of records, found {}", TypeName(*it)));
  return *it;
}

// Calls read(record, where) for every record after checking it is an object
// with a usable id; fails on a duplicate id.
template <class Id, class Map, class Read>
void EachRecord(const json& array, Where where, const std::string& prefix, Map& out, Read read) {
  // Until its id has been read, a record is known only by its zero-based position. The id joins
  // the text afterwards, so field errors carry both.
  for (size_t i = 0; i < array.size(); ++i) {
    const json& rec = array[i];
    where.record = prefix + fmt::format("record {}", i);
    if (!rec.is_object())
      where.Fail({}, fmt::format("expected an object, found {}", TypeName(rec)));
    // The type is picked at compile time, so a table with string ids refuses the number 5 and one
    // with integer ids refuses "5".
    Id id;
    if constexpr (std::is_same_v<Id, std::string>)
      id = Str(rec, where, "id");
    else
      id = Int(rec, where, "id");
    where.record = prefix + fmt::format("record {} (id {})", i, id);
    // The fields are read before the id is added, so a duplicate record with a bad field reports
    // the field.
    auto value = read(rec, where);
    if (!out.Add(id, std::move(value))) where.Fail("id", fmt::format("duplicate id {}", id));
  }
}

}  // namespace

MasterData MasterData::Parse(std::string_view text, std::string_view file) {
  json root;
  try {
    // Syntax errors are rethrown as MasterDataError, leaving callers one exception type that also
    // names the file.
    root = ParseJsonText(text);
  } catch (const JsonTextError& e) {
    throw MasterDataError(fmt::format("{}: malformed JSON {}", file, e.what()));
  }
  if (!root.is_object())
    throw MasterDataError(fmt::format("{}: expected a JSON object at the top", file));

  MasterData d;
  EachRecord<std::int32_t>(Table(root, file, "character"), {file, "character", {}}, "",
                           d.Characters, [](const json& r, const Where& w) {
                             Character c;
                             c.name = Str(r, w, "name");
                             c.profile = Str(r, w, "profile");
                             c.appear_text = Str(r, w, "appear_text");
                             c.check_text = Str(r, w, "check_text");
                             c.advise_text = Str(r, w, "advise_text");
                             c.advise_oyaji_text = Str(r, w, "advise_oyaji_text");
                             c.favorite_food_ids = IntList(r, w, "favorite_food_ids");
                             // The JSON key is shorter than the field's name; messages show the
                             // key.
                             c.ng_character_ids = IntList(r, w, "ng_chara_ids");
                             c.ending_flag_character_id = IntList(r, w, "ending_flag_character_id");
                             c.list_order_no = Int(r, w, "list_order_no");
                             c.ending_id = Int(r, w, "ending_id");
                             c.advise_revisit_flag = Bool(r, w, "advise_revisit_flag");
                             return c;
                           });
  EachRecord<std::int32_t>(Table(root, file, "ending"), {file, "ending", {}}, "", d.Endings,
                           [](const json& r, const Where& w) {
                             Ending e;
                             e.text_1 = Str(r, w, "text_1");
                             e.text_2 = Str(r, w, "text_2");
                             e.main_end = Int(r, w, "main_end");
                             e.bgm_id = static_cast<EndingBGM>(Int(r, w, "bgm_id"));
                             return e;
                           });
  EachRecord<std::int32_t>(Table(root, file, "food"), {file, "food", {}}, "", d.Foods,
                           [](const json& r, const Where& w) {
                             Food f;
                             f.name = Str(r, w, "name");
                             f.detail = Str(r, w, "detail");
                             f.cost_price = Int(r, w, "cost_price");
                             f.sell_price = Int(r, w, "sell_price");
                             f.release_conditions = Int(r, w, "release_conditions");
                             return f;
                           });

  // Reads a table of groups, each with its own id and an inner array of lines. The inner map's
  // type is taken from the output map.
  auto groups = [&](const char* table, const char* inner, auto& out, auto readLine) {
    const json& arr = Table(root, file, table);
    Where w{file, table, {}};
    EachRecord<std::int32_t>(arr, w, "", out, [&](const json& g, const Where& gw) {
      const json& lines = Member(g, gw, inner);
      if (!lines.is_array())
        gw.Fail(inner, fmt::format("expected an array, found {}", TypeName(lines)));
      typename std::decay_t<decltype(out)>::value_type::second_type group;
      // The group's text becomes the prefix, giving for example "record 1 (id 4), guchi record 3
      // (id 5)". Each group fills its own map, so a line id must be unique within its group but
      // may recur in another.
      EachRecord<std::int32_t>(lines, Where{file, table, {}}, gw.record + ", " + inner + " ", group,
                               readLine);
      return group;
    });
  };
  groups("guchi", "guchi", d.Guchies, [](const json& r, const Where& w) {
    Guchi g;
    g.balloon_text = Str(r, w, "balloon_text");
    g.guchi_title = Str(r, w, "guchi_title");
    g.balloon_type = static_cast<BalloonType>(Int(r, w, "balloon_type"));
    g.guchi_type = static_cast<GameDef::GuchiType>(Int(r, w, "guchi_type"));
    g.diary_flag = Bool(r, w, "diary_flag");
    g.guchi_detail = Str(r, w, "guchi_detail");
    g.diary_comment = Str(r, w, "diary_comment");
    g.need_guchi_id = Int(r, w, "need_guchi_id");
    g.pop_character_id = Int(r, w, "pop_character_id");
    // Four separate JSON flags become one map keyed by level; all four must be present, even when
    // false.
    g.pop_flag.Add(PopLevel::LV1, Bool(r, w, "pop_lv1_flag"));
    g.pop_flag.Add(PopLevel::LV2, Bool(r, w, "pop_lv2_flag"));
    g.pop_flag.Add(PopLevel::LV3, Bool(r, w, "pop_lv3_flag"));
    g.pop_flag.Add(PopLevel::LV4, Bool(r, w, "pop_lv4_flag"));
    return g;
  });
  groups("exit_event", "exit_event", d.ExitEvents, [](const json& r, const Where& w) {
    ExitEvent e;
    e.feel_lv = Int(r, w, "feel_lv");
    e.talk = Str(r, w, "talk");
    e.talk_type = static_cast<TalkType>(Int(r, w, "talk_type"));
    return e;
  });

  // Reads tables with a single text per id. The output map's key type decides how ids are read:
  // strings for Ids and System, integers for Notifications.
  auto texts = [&](const char* table, const char* valueKey, auto& out) {
    using Id = typename std::decay_t<decltype(out)>::value_type::first_type;
    EachRecord<Id>(Table(root, file, table), {file, table, {}}, "", out,
                   [valueKey](const json& r, const Where& w) { return Str(r, w, valueKey); });
  };
  texts("id", "value", d.Ids);
  texts("notification", "message", d.Notifications);
  texts("system", "message", d.System);
  return d;
}

}  // namespace Vesk::Json
