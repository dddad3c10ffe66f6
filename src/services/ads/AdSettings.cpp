/*
 * Builds the ad settings in layers, where a later layer overwrites only the values it names: the
 * struct's defaults, a required JSON file under the asset root, an optional second file, then one
 * environment variable for the URL. A file is read whole, parsed and merged key by key into the
 * same object, and a file that cannot be used ends in a SettingsError that starts with its path.
 * One process-wide optional holds the result: Current fills it on first use, Install replaces or
 * empties it.
 */
#include "services/ads/AdSettings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "data/JsonText.h"
#include "engine/Engine.h"
#include "platform/XdgDirs.h"

namespace ads {
namespace {

std::optional<AdSettings>& Installed() {
  static std::optional<AdSettings> s;
  return s;
}

}  // namespace

void AdSettings::MergeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SettingsError(file.string() + ": cannot be read");
  nlohmann::json doc;
  try {
    doc = Vesk::ParseJsonText(std::string{std::istreambuf_iterator<char>(in), {}});
  } catch (const Vesk::JsonTextError& e) {
    throw SettingsError(file.string() + ": not JSON " + e.what());
  }
  Merge(doc, file.string());
}

void AdSettings::Merge(const nlohmann::json& doc, const std::string& where) {
  if (!doc.is_object()) throw SettingsError(where + ": must be a JSON object");
  auto bad = [&](const std::string& key, const char* what) {
    return SettingsError(where + ": \"" + key + "\" " + what);
  };
  // Values are written as their keys pass the checks, so a bad key throws with the keys before it
  // already merged. An unknown key throws too, which turns a misspelt setting into an error
  // instead of a silent default.
  for (const auto& [key, v] : doc.items()) {
    std::string* text = key == "publisher_id"        ? &publisherId
                        : key == "developer_key"     ? &developerKey
                        : key == "store_page_url"    ? &storePageUrl
                        : key == "remote_config_url" ? &remoteConfigUrl
                                                     : nullptr;
    bool* flag = key == "fail_banner"         ? &failBanner
                 : key == "fail_interstitial" ? &failInterstitial
                 : key == "fail_rewarded"     ? &failRewarded
                                              : nullptr;
    if (text) {
      if (!v.is_string()) throw bad(key, "must be a text");
      *text = v.get<std::string>();
    } else if (flag) {
      if (!v.is_boolean()) throw bad(key, "must be true or false");
      *flag = v.get<bool>();
    } else {
      throw bad(key, "is not a setting");
    }
  }
}

AdSettings AdSettings::Load(const std::filesystem::path& assetRoot,
                            const std::optional<std::filesystem::path>& userConfig) {
  AdSettings s;
  s.MergeFile(assetRoot / "settings.json");
  std::error_code ec;
  // The error_code overload reports trouble without throwing, so a path that cannot be examined
  // counts as absent. A file that exists but cannot be read still throws from MergeFile.
  if (userConfig && std::filesystem::exists(*userConfig, ec)) s.MergeFile(*userConfig);
  // A variable that is set but empty counts as well: it clears the URL.
  if (const char* url = std::getenv("YATAI_REMOTE_CONFIG_URL")) s.remoteConfigUrl = url;
  return s;
}

std::optional<std::filesystem::path> AdSettings::UserConfigFile() {
  const auto config = platform::XdgDir("XDG_CONFIG_HOME", ".config");
  if (!config) return std::nullopt;
  return *config / "yatai" / "settings.json";
}

const AdSettings& AdSettings::Current() {
  auto& s = Installed();
  // The result is kept, so the file is read once; if Load throws, the slot stays empty and the
  // next call tries again. Without an engine the root is an empty path, and settings.json is
  // looked for in the working directory.
  if (!s) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    s = Load(e ? e->resources().root() : std::filesystem::path{}, std::nullopt);
  }
  return *s;
}

// With nullopt the next Current loads the shipped file again. References from an earlier Current
// point into this slot, so they must not be kept across such a reset.
void AdSettings::Install(std::optional<AdSettings> settings) {
  Installed() = std::move(settings);
}

}  // namespace ads
