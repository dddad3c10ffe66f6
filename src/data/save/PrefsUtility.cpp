/*
 * Moves collection text between callers and the current engine's preference store, and reports
 * values that could not be decoded.
 */
#include "data/save/PrefsUtility.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Vesk::SaveData {

void PrefsUtility::Store(const std::string& key, const std::string& text) {
  engine::Engine::Current().prefs().SetString(key, text);
}

bool PrefsUtility::Read(const std::string& key, std::string& text) {
  auto& prefs = engine::Engine::Current().prefs();
  // text stays untouched for an absent key; the result tells absence from an empty stored string.
  if (!prefs.HasKey(key)) return false;
  text = prefs.GetString(key);
  return true;
}

void PrefsUtility::ReportUnreadable(const std::string& key, const std::string& reason) {
  auto& prefs = engine::Engine::Current().prefs();
  // Copied before logging, because the message names the copy.
  const auto copy = prefs.KeepCopy(key);
  engine::Log::Error("save key {} in {} cannot be read ({}); loaded as absent, {}", key,
                     prefs.file().string(), reason,
                     copy ? "the store is kept as " + copy->string() : "no copy could be kept");
}

}  // namespace Vesk::SaveData
