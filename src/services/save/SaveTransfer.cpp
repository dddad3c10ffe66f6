/*
 * Turns the preference store into export text, and checks such text before it may take the store's
 * place. Replace applies entries unchecked, so CheckImport has to run first and its error must be
 * empty. ExportFolder and WriteNewExport serve the exports that go to a real folder.
 */
#include "services/save/SaveTransfer.h"

#include <cstdlib>

#include "data/master/InterfaceText.h"
#include "data/master/MasterData.h"
#include "data/save/OrderedJsonParser.h"
#include "data/save/StoreExport.h"
#include "engine/Log.h"
#include "platform/NewFile.h"
#include "services/save/SaveTransferTexts.h"

namespace Vesk::SaveTransfer {

namespace fs = std::filesystem;

std::string Texts::Say(const Text& text, const std::string& arg) {
  std::string s = InterfaceText(text.key, text.english);
  // Only the first {0} is filled in; a text without one is returned as it stands.
  if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, arg);
  return s;
}

std::string ExportText(const engine::PreferenceStore& store) {
  return SaveData::ExportStore(store).dump(2) + "\n";
}

Checked CheckImport(std::string_view text, const Json::MasterData& master) {
  Checked out;
  if (text.size() > kMaxImportBytes) {
    out.error = "the file is " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(kMaxImportBytes) + " allowed";
    return out;
  }
  try {
    out.entries = SaveData::ParseExport(SaveData::ParseOrderedJson(std::string(text)), &master);
  } catch (const std::exception& e) {
    // A throw from either parser becomes the error, with no entries left beside it.
    out.entries.clear();
    out.error = e.what();
  }
  return out;
}

void Replace(engine::PreferenceStore& store,
             const std::vector<engine::PreferenceStore::Entry>& entries) {
  store.ReplaceAll(entries);
  // Not reached when ReplaceAll throws: sealing is then up to the caller.
  store.Seal();
  engine::Log::Warn("save imported: {} keys replace the store {}", entries.size(),
                    store.file().string());
}

std::optional<fs::path> ExportFolder() {
  // An empty or relative value is passed over as if unset.
  if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d && fs::path(d).is_absolute())
    return fs::path(d);
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  std::error_code ec;
  // With the error_code a failed lookup counts as no folder instead of throwing.
  if (fs::is_directory(fs::path(home) / "Documents", ec)) return fs::path(home) / "Documents";
  return fs::path(home);
}

fs::path WriteNewExport(const fs::path& folder, const std::string& text) {
  return platform::WriteNewDatedFile(folder, "yatai-save-", ".json", text, 0600);
}

}  // namespace Vesk::SaveTransfer
