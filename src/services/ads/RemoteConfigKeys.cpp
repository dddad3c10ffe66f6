/*
 * Looks up rows of the key table and filters remote-configuration text against them.
 * ParseRemoteConfig serves both a fetched document and the stored copy: the text must parse to a
 * JSON object, then each entry passes a name, type and range check on its own. A bad entry costs
 * only itself, while text that is no object yields no result at all.
 */
#include "services/ads/RemoteConfigKeys.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "data/JsonText.h"
#include "data/save/StoredValues.h"
#include "engine/Log.h"

namespace ads {

using engine::Log;

namespace {
// What the server sent, safe for the log and the terminal.
std::string Printable(std::string_view text) {
  return Vesk::SaveData::EscapedText(text);
}

}  // namespace

const RemoteConfigKey* FindRemoteConfigKey(std::string_view name) {
  // The match is exact and case-sensitive. The returned pointer refers to the constant table, so
  // it stays valid for the whole run.
  for (const RemoteConfigKey& k : kRemoteConfigKeys)
    if (name == k.name) return &k;
  return nullptr;
}

std::map<std::string, std::int64_t> RemoteConfigDefaults(std::initializer_list<const char*> names) {
  std::map<std::string, std::int64_t> out;
  for (const char* name : names)
    if (const RemoteConfigKey* k = FindRemoteConfigKey(name)) out[k->name] = k->defaultValue;
  return out;
}

std::int64_t RemoteConfigDefault(std::string_view name) {
  const RemoteConfigKey* k = FindRemoteConfigKey(name);
  return k ? k->defaultValue : 0;
}

std::optional<std::map<std::string, std::int64_t>> ParseRemoteConfig(std::string_view text,
                                                                     std::string_view where) {
  nlohmann::json doc;
  try {
    doc = Vesk::ParseJsonText(text);  // every fault, 1e999 too, with its byte and key
  } catch (const Vesk::JsonTextError& e) {
    Log::Error("remote configuration: {} is not JSON: {}", where, Printable(e.what()));
    return std::nullopt;
  }
  if (!doc.is_object()) {
    Log::Error("remote configuration: {} is not a JSON object", where);
    return std::nullopt;
  }
  std::map<std::string, std::int64_t> values;
  std::vector<std::string> unknown;
  for (const auto& [name, v] : doc.items()) {
    const RemoteConfigKey* key = FindRemoteConfigKey(name);
    if (!key) {
      unknown.push_back(name);
      continue;
    }
    // The JSON library counts unsigned numbers as integers too, so one above INT64_MAX, such as
    // 9223372036854775808, must be stopped here before the signed conversion below changes its
    // value. A number held as floating point, such as 5.0, is refused as well.
    if (!v.is_number_integer() ||
        (v.is_number_unsigned() &&
         v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
      Log::Error("remote configuration: {}: \"{}\" is not an integer ({}), it is ignored", where,
                 key->name, Printable(v.dump()));
      continue;
    }
    const std::int64_t value = v.get<std::int64_t>();
    // Both limits are usable: for a range of 0 to 100, 100 is kept and 101 is dropped.
    if (value < key->min || value > key->max) {
      Log::Error("remote configuration: {}: \"{}\" is {}, outside {} to {}, it is ignored", where,
                 key->name, value, key->min, key->max);
      continue;
    }
    values[key->name] = value;
  }
  if (unknown.size() == 1) {
    Log::Error("remote configuration: {}: unknown key \"{}\" is ignored", where,
               Printable(std::string_view(unknown[0]).substr(0, 64)));
  } else if (!unknown.empty()) {
    // With seven unknown keys the line gives the count 7, names the first five and ends in ",
    // ...". Each name is cut to 64 bytes, which bounds what a document can put in the log.
    constexpr std::size_t kNamed = 5;
    std::string names;
    for (std::size_t i = 0; i < unknown.size() && i < kNamed; ++i)
      names += (i ? ", \"" : "\"") + Printable(std::string_view(unknown[i]).substr(0, 64)) + "\"";
    Log::Error("remote configuration: {}: {} unknown keys are ignored ({}{})", where,
               unknown.size(), names, unknown.size() > kNamed ? ", ..." : "");
  }
  // May be empty: an object without one usable key still counts as parsed, unlike the nullopt
  // cases above.
  return values;
}

}  // namespace ads
