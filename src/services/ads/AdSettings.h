#pragma once
// The build settings of the ad services: the publisher id, the attribution
// developer key, the publisher's store page, the remote-configuration URL and
// switches that make ad loads fail. assets/settings.json holds the defaults;
// $XDG_CONFIG_HOME/yatai/settings.json (else ~/.config/yatai) overrides any
// key, and $YATAI_REMOTE_CONFIG_URL overrides the URL.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace ads {

// A settings file that cannot be used; the message names the file and key.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AdSettings {
  std::string publisherId;
  std::string developerKey;
  std::string storePageUrl;
  std::string remoteConfigUrl;  // empty: no fetch, the defaults only
  bool failBanner = false;
  bool failInterstitial = false;
  bool failRewarded = false;

  // Merges one settings file over these values. Throws SettingsError.
  void MergeFile(const std::filesystem::path& file);
  // Merges a settings object; where names it in errors. Throws SettingsError.
  void Merge(const nlohmann::json& doc, const std::string& where);
  // The shipped file under assetRoot, then the user's file when userConfig
  // is set and exists, then the environment. Throws SettingsError.
  static AdSettings Load(const std::filesystem::path& assetRoot,
                         const std::optional<std::filesystem::path>& userConfig);
  // $XDG_CONFIG_HOME/yatai/settings.json, else ~/.config/yatai/settings.json.
  static std::optional<std::filesystem::path> UserConfigFile();

  // The settings the services read; until one is installed, the shipped
  // defaults under the current engine's asset root (no user file).
  static const AdSettings& Current();
  static void Install(std::optional<AdSettings> settings);
};

}  // namespace ads
