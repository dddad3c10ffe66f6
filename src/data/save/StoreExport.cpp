/*
 * Turns the preference store into JSON and back, and lists what in a store cannot be used. Export
 * is lenient: a collection that fails to decode goes out as raw text with its error. ParseExport
 * is strict and stops at the first fault, returning entries without writing them anywhere, while
 * CheckStore gathers every fault. Both judge single values with ValueProblem first and, given
 * master data, the whole set with CheckState.
 */
#include "data/save/StoreExport.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "data/save/SaveFields.h"
#include "data/save/SaveKey.h"
#include "data/save/StateCheck.h"
#include "data/save/StoredValues.h"

namespace Vesk::SaveData {

using nlohmann::ordered_json;
using Entry = engine::PreferenceStore::Entry;

std::optional<CollectionType> CollectionTypeOfKey(const std::string& key) {
  const SaveField* f = FindSaveField(key);
  if (!f || f->type != StoredType::kCollection) return std::nullopt;
  return f->collection;
}

namespace {

// What a save key must be stored as, for the import's message.
std::string_view StoreTypeName(const SaveField& f) {
  switch (f.type) {
    case StoredType::kInt:
      return "int";
    case StoredType::kFloat:
      return "float";
    case StoredType::kCollection:
      return StoredCollections::CollectionTypeName(f.collection);
    default:
      return "string";
  }
}

}  // namespace

ordered_json ExportStore(const engine::PreferenceStore& store) {
  ordered_json keys = ordered_json::object();
  for (const auto& e : store.Entries()) {
    ordered_json item;
    if (const auto* i = std::get_if<int>(&e.value)) {
      item = {{"type", "int"}, {"value", *i}};
    } else if (const auto* f = std::get_if<float>(&e.value)) {
      item = {{"type", "float"}, {"value", *f}};
    } else {
      const auto& s = std::get<std::string>(e.value);
      // Set before decoding, so that when DecodeToJson throws, the raw text is still in item and
      // only the error is added to it.
      item = {{"type", "string"}, {"value", s}};
      if (auto type = CollectionTypeOfKey(e.key)) {
        try {
          item = {{"type", std::string(StoredCollections::CollectionTypeName(*type))},
                  {"value", StoredCollections::DecodeToJson(*type, s)}};
        } catch (const std::exception& ex) {
          item["error"] = EscapedText(ex.what());
        }
      }
    }
    // Store keys are unique: append without ordered_json's search of the ones before.
    keys.get_ref<ordered_json::object_t&>().Container::emplace_back(e.key, std::move(item));
  }
  // Rows that are no value at all are listed so the report shows them; they
  // cannot be imported.
  std::unordered_set<std::string> listed;
  // Seeded with the exported keys so that an unreadable row sharing one, or two such rows with the
  // same key, add no second member to the object.
  for (const auto& [key, item] : keys.items()) listed.insert(key);
  for (const auto& row : store.unreadableRows())
    if (listed.insert(row.key).second)
      keys.get_ref<ordered_json::object_t&>().Container::emplace_back(
          row.key, ordered_json{{"type", "unreadable"}, {"error", row.reason}});
  return {{"format", "yatai-store"}, {"version", 1}, {"keys", keys}};
}

std::vector<Entry> ParseExport(const ordered_json& doc, const Json::MasterData* master) {
  // Throws on every call, so the code after a check can rely on it having passed.
  auto fail = [](const std::string& where, const std::string& what) {
    throw std::invalid_argument(where + ": " + what);
  };
  // Compared as JSON: a "format" that is no string is refused like any other.
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != "yatai-store")
    fail("file", "not a yatai-store export");
  // contains has to come first: operator[] on a const json requires the key to exist.
  if (!doc.contains("version") || doc["version"] != 1) fail("version", "only version 1 is known");
  if (!doc.contains("keys") || !doc["keys"].is_object()) fail("keys", "missing or not an object");
  std::vector<Entry> out;
  for (const auto& [key, item] : doc["keys"].items()) {
    if (key.empty()) fail("keys", "an empty key");
    // Rows exported as "unreadable" are refused here, because they have no value member.
    if (!item.is_object() || !item.contains("type") || !item["type"].is_string() ||
        !item.contains("value"))
      fail(key, "expected {\"type\": ..., \"value\": ...}");
    const std::string type = item["type"];
    const auto& v = item["value"];
    const SaveField* field = FindSaveField(key);
    if (type == "int") {
      // An unsigned JSON number above INT64_MAX would wrap to a negative one.
      const bool inRange = v.is_number_unsigned()
                               ? v.get<std::uint64_t>() <= INT32_MAX
                               : v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
                                     v.get<std::int64_t>() <= INT32_MAX;
      // 2147483648 fails here by one, and 1.0 fails because it is no JSON integer.
      if (!inRange) fail(key, "expected a 32-bit integer, found " + v.dump());
      out.push_back({key, v.get<int>()});
    } else if (type == "float") {
      // Tested as a double before narrowing: 1e39 is above the float maximum of about 3.4e38 and
      // is refused. A whole number such as 3 is accepted as 3.0.
      if (!v.is_number() || !std::isfinite(v.get<double>()) ||
          std::fabs(v.get<double>()) > std::numeric_limits<float>::max())
        fail(key, "expected a finite number in Single range, found " + v.dump());
      out.push_back({key, v.get<float>()});
    } else if (type == "string") {
      if (!v.is_string()) fail(key, "expected a string");
      out.push_back({key, v.get<std::string>()});
    } else if (auto ct = StoredCollections::ParseCollectionType(type)) {
      // An unknown key gives nullopt, which differs from any type, so only save keys can take a
      // collection.
      if (CollectionTypeOfKey(key) != ct) fail(key, "this key does not hold a " + type);
      try {
        out.push_back({key, StoredCollections::EncodeFromJson(*ct, v)});
      } catch (const std::exception& e) {
        fail(key, e.what());
      }
    } else {
      fail(key, "unknown type \"" + type + "\"");
    }
    // An entry exported with an error is the faithful copy of an unreadable
    // value (a bug report's store); anything else must be readable.
    if (item.contains("error")) continue;
    // A raw "string" under a list-int key would fail here, which is why entries with an error
    // leave the loop body earlier. Keys that are no save field have no type to match.
    if (field && type != StoreTypeName(*field))
      fail(key, "this key is stored as \"" + std::string(StoreTypeName(*field)) + "\", not \"" +
                    type + "\"");
    if (const std::string p = ValueProblem(key, out.back().value); !p.empty())
      fail(key, p + " (value " + v.dump() + ")");
  }
  // Done after the loop because balloons are judged by the seats, which may come later in the
  // document. Unreadable values let through with an error are passed over by CheckState.
  if (master)
    if (const auto checked = CheckState(out, *master); !checked.problems.empty())
      throw std::invalid_argument(checked.problems.front().Describe());
  return out;
}

// A key can be listed several times, once for each faulty record; an unreadable collection shows
// up only once, since CheckState skips it.
std::vector<UndecodableKey> CheckStore(const engine::PreferenceStore& store,
                                       const Json::MasterData* master) {
  std::vector<UndecodableKey> out;
  const auto entries = store.Entries();
  for (const auto& e : entries)
    if (std::string p = ValueProblem(e.key, e.value); !p.empty()) out.push_back({e.key, p});
  for (const auto& row : store.unreadableRows()) out.push_back({row.key, row.reason});
  if (master)
    for (const auto& p : CheckState(entries, *master).problems)
      out.push_back({p.key, (p.where.empty() ? "" : p.where + ": ") + p.reason});
  return out;
}

}  // namespace Vesk::SaveData
