#include "services/ads/RemoteConfigKeys.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace ads {

using engine::Log;
using engine::Printable;

const RemoteConfigKey* FindRemoteConfigKey(std::string_view name) {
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
  using Json = nlohmann::json;
  Json doc;
  std::string lastKey;  // the key whose value was being read when the parser gave up
  try {
    doc = Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
      if (event == Json::parse_event_t::key && depth == 1) lastKey = parsed.get<std::string>();
      return true;
    });
  } catch (const Json::parse_error& e) {
    Log::Error("remote configuration: {} is not JSON: {}", where, Printable(e.what()));
    return std::nullopt;
  } catch (const Json::exception& e) {
    // A number past a double's range (1e999) and the like.
    if (lastKey.empty())
      Log::Error("remote configuration: {} cannot be read: {}", where, Printable(e.what()));
    else
      Log::Error("remote configuration: {} cannot be read at \"{}\": {}", where, Printable(lastKey),
                 Printable(e.what()));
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
    if (!v.is_number_integer() ||
        (v.is_number_unsigned() &&
         v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
      Log::Error("remote configuration: {}: \"{}\" is not an integer ({}), it is ignored", where,
                 key->name, Printable(v.dump()));
      continue;
    }
    const std::int64_t value = v.get<std::int64_t>();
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
    constexpr std::size_t kNamed = 5;
    std::string names;
    for (std::size_t i = 0; i < unknown.size() && i < kNamed; ++i)
      names += (i ? ", \"" : "\"") + Printable(std::string_view(unknown[i]).substr(0, 64)) + "\"";
    Log::Error("remote configuration: {}: {} unknown keys are ignored ({}{})", where,
               unknown.size(), names, unknown.size() > kNamed ? ", ..." : "");
  }
  return values;
}

}  // namespace ads
