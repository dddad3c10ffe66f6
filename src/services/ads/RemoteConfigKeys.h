#pragma once
// The one table of the remote-configuration keys: each key's default and the
// range a value must lie in to be used. A value outside it (from the server
// or from the store) is ignored, so the default stays.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "services/ads/RemoteConfigDef.h"

namespace ads {

struct RemoteConfigKey {
  const char* name;
  std::int64_t defaultValue;
  std::int64_t min, max;  // both included
};

namespace remote_limits {
inline constexpr std::int64_t kMaxCount = 1'000'000;
inline constexpr std::int64_t kDay = 24 * 60 * 60;  // seconds
inline constexpr std::int64_t kYearMinutes = 366 * 24 * 60;
}  // namespace remote_limits

inline constexpr RemoteConfigKey kRemoteConfigKeys[] = {
    {Vesk::Ads::RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN, 5, 1,
     remote_limits::kMaxCount},
    {Vesk::Ads::RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX, 7, 1,
     remote_limits::kMaxCount},
    {Vesk::Ads::RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN, 30, 0, remote_limits::kDay},
    {Vesk::Ads::RemoteConfigDef::AD_REWARD_FIRST_TIME_MAX, 90, 0, remote_limits::kDay},
    {Vesk::Ads::RemoteConfigDef::AD_REWARD_SECOND_TIME_MIN, 300, 0, remote_limits::kDay},
    {Vesk::Ads::RemoteConfigDef::AD_REWARD_SECOND_TIME_MAX, 300, 0, remote_limits::kDay},
    // A shown button that goes again before anyone could touch it is no button.
    {Vesk::Ads::RemoteConfigDef::AD_REWARD_DISMISS_TIME, 180, 1, remote_limits::kDay},
    {Tolva::Ads::RemoteConfigDef::AD_HOUSE_SHOW_RATE, 50, 0, 100},
    {Tolva::Ads::RemoteConfigDef::AD_HOUSE_SHOW_TIME_MINUTE, 100, 0, remote_limits::kYearMinutes},
    {Tolva::Ads::RemoteConfigDef::AD_HOUSE_SHOW_TIME_COUNT, 200, 1, remote_limits::kMaxCount},
};

// The key's row, or null for a key not in the table.
const RemoteConfigKey* FindRemoteConfigKey(std::string_view name);
// The defaults of those keys (each must be in the table).
std::map<std::string, std::int64_t> RemoteConfigDefaults(std::initializer_list<const char*> names);
// The key's default from the table; 0 for a key not in it.
std::int64_t RemoteConfigDefault(std::string_view name);

// The usable values of a remote-configuration document (a JSON object of key
// -> integer): keys of the table with an integer in range. Whatever else it
// holds is logged, named by where ("the document"), and left out; unknown
// keys in one line. None (logged) when the text is not such an object.
std::optional<std::map<std::string, std::int64_t>> ParseRemoteConfig(std::string_view text,
                                                                     std::string_view where);

}  // namespace ads
