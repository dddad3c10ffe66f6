#include "data/save/StoreExport.h"

#include <cmath>
#include <stdexcept>

#include "data/save/SaveKey.h"
#include "data/save/StoredValues.h"

namespace Vesk::SaveData {

using nlohmann::ordered_json;
using Entry = engine::PreferenceStore::Entry;

std::optional<CollectionType> CollectionTypeOfKey(const std::string& key) {
  if (key == SaveKey::PREF_KEY_RELEASE_FOOD_IDS || key == SaveKey::PREF_KEY_SEAT_GUEST_IDS ||
      key == SaveKey::PREF_KEY_SERVED_FOOD_IDS)
    return CollectionType::ListInt;
  if (key == SaveKey::PREF_KEY_RELEASE_GUEST) return CollectionType::DictGuest;
  if (key == SaveKey::PREF_KEY_SEAT_GUEST_SEATS) return CollectionType::ListSeta;
  if (key == SaveKey::PREF_KEY_BALLOONS) return CollectionType::ListBalloon;
  const std::string prefix = SaveKey::PREF_KEY_RELEASE_GUCHI_;
  if (key.rfind(prefix, 0) == 0 && key.size() > prefix.size()) return CollectionType::DictGuchi;
  return std::nullopt;
}

namespace {

bool IsBoolKey(const std::string& k) {
  return k == SaveKey::PREF_KEY_IS_SAVE_INITED || k == SaveKey::PREF_KEY_IS_BGM ||
         k == SaveKey::PREF_KEY_IS_SE || k == SaveKey::PREF_KEY_IS_NOTIFICATION ||
         k == SaveKey::PREF_KEY_IS_GAME_CLEAR || k == SaveKey::PREF_KEY_IS_REVEW;
}

// Why the game could not read this value; empty when it can.
std::string Problem(const std::string& key, const engine::PreferenceStore::Value& v) {
  const auto* s = std::get_if<std::string>(&v);
  if (auto type = CollectionTypeOfKey(key)) {
    if (!s) return "expected Base64 text of a collection";
    try {
      StoredCollections::DecodeToJson(*type, *s);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  if (IsBoolKey(key)) {
    if (!s) return "expected the text True or False";
    if (!ParseStoredBool(*s)) return "not a boolean: \"" + *s + "\"";
  }
  if (key == SaveKey::PREF_KEY_GAME_TIME) {
    if (!s) return "expected a decimal stamp";
    if (!ParseStoredStamp(*s)) return "not a decimal stamp: \"" + *s + "\"";
  }
  return {};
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
      item = {{"type", "string"}, {"value", s}};
      if (auto type = CollectionTypeOfKey(e.key)) {
        try {
          item = {{"type", std::string(StoredCollections::CollectionTypeName(*type))},
                  {"value", StoredCollections::DecodeToJson(*type, s)}};
        } catch (const std::exception& ex) {
          item["error"] = ex.what();
        }
      }
    }
    keys[e.key] = item;
  }
  return {{"format", "yatai-store"}, {"version", 1}, {"keys", keys}};
}

std::vector<Entry> ParseExport(const ordered_json& doc) {
  auto fail = [](const std::string& where, const std::string& what) {
    throw std::invalid_argument(where + ": " + what);
  };
  if (!doc.is_object() || doc.value("format", "") != "yatai-store")
    fail("file", "not a yatai-store export");
  if (!doc.contains("version") || doc["version"] != 1) fail("version", "only version 1 is known");
  if (!doc.contains("keys") || !doc["keys"].is_object()) fail("keys", "missing or not an object");
  std::vector<Entry> out;
  for (const auto& [key, item] : doc["keys"].items()) {
    if (key.empty()) fail("keys", "an empty key");
    if (!item.is_object() || !item.contains("type") || !item["type"].is_string() ||
        !item.contains("value"))
      fail(key, "expected {\"type\": ..., \"value\": ...}");
    const std::string type = item["type"];
    const auto& v = item["value"];
    if (type == "int") {
      if (!v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN ||
          v.get<std::int64_t>() > INT32_MAX)
        fail(key, "expected a 32-bit integer");
      out.push_back({key, v.get<int>()});
    } else if (type == "float") {
      if (!v.is_number() || !std::isfinite(v.get<double>())) fail(key, "expected a finite number");
      out.push_back({key, v.get<float>()});
    } else if (type == "string") {
      if (!v.is_string()) fail(key, "expected a string");
      out.push_back({key, v.get<std::string>()});
    } else if (auto ct = StoredCollections::ParseCollectionType(type)) {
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
    if (const std::string p = Problem(key, out.back().value); !p.empty()) fail(key, p);
  }
  return out;
}

std::vector<UndecodableKey> CheckStore(const engine::PreferenceStore& store) {
  std::vector<UndecodableKey> out;
  for (const auto& e : store.Entries())
    if (std::string p = Problem(e.key, e.value); !p.empty()) out.push_back({e.key, p});
  return out;
}

}  // namespace Vesk::SaveData
