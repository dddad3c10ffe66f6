/*
 * Fixes the strings under which the save state is stored, shared by the field table and by the
 * SaveManager methods that reach a single key directly. Each string is part of the save format,
 * exactly as spelled: after a change, values stored under the old string are no longer found and
 * load as absent.
 */
#pragma once
// Names of the preference-store keys of the save state.

namespace Vesk::SaveData {

struct SaveKey {
  // Load takes the presence of this key as the sign that a save exists; with another string,
  // existing saves would start as new games.
  static constexpr const char* PREF_KEY_SAVE_VERSION = "PREF_KEY_SAVE_VERSION";
  static constexpr const char* PREF_KEY_IS_SAVE_INITED = "PREF_KEY_IS_SAVE_INITED";
  static constexpr const char* PREF_KEY_RELEASE_FOOD_IDS = "PREF_KEY_RELEASE_FOOD_IDS";
  // Never stored bare: Save and Load append the id, so guest 12 uses PREF_KEY_RELEASE_GUCHI_12.
  static constexpr const char* PREF_KEY_RELEASE_GUCHI_ = "PREF_KEY_RELEASE_GUCHI_";  // + guest id
  static constexpr const char* PREF_KEY_RELEASE_GUEST = "PREF_KEY_RELEASE_GUEST";
  static constexpr const char* PREF_KEY_IS_BGM = "PREF_KEY_IS_BGM";
  static constexpr const char* PREF_KEY_IS_SE = "PREF_KEY_IS_SE";
  static constexpr const char* PREF_KEY_IS_NOTIFICATION = "PREF_KEY_IS_NOTIFICATION";
  static constexpr const char* PREF_KEY_MONEY = "PREF_KEY_MONEY";
  static constexpr const char* PREF_KEY_SEAT_GUEST_IDS = "PREF_KEY_SEAT_GUEST_IDS";
  static constexpr const char* PREF_KEY_SEAT_GUEST_SEATS = "PREF_KEY_SEAT_GUEST_SEATS";
  static constexpr const char* PREF_KEY_BALLOONS = "PREF_KEY_BALLOONS";
  static constexpr const char* PREF_KEY_SERVED_FOOD_IDS = "PREF_KEY_SERVED_FOOD_IDS";
  static constexpr const char* PREF_KEY_SERVED_FOODS_AVAILABLE_TIME =
      "PREF_KEY_SERVED_FOODS_AVAILABLE_TIME";
  static constexpr const char* PREF_KEY_GUEST_APPER_COUNTUP = "PREF_KEY_GUEST_APPER_COUNTUP";
  static constexpr const char* PREF_KEY_GAME_TIME = "PREF_KEY_GAME_TIME";
  static constexpr const char* PREF_KEY_IS_GAME_CLEAR = "PREF_KEY_IS_GAME_CLEAR";
  static constexpr const char* PREF_KEY_IS_REVEW = "PREF_KEY_IS_REVEW";
  static constexpr const char* PREF_KEY_REVIEW_COUNT = "PREF_KEY_REVIEW_COUNT";
};

}  // namespace Vesk::SaveData
