#pragma once
// Moving a save between devices: the whole store as the JSON that
// `yatai save export` prints, and such a file taken back in with the checks
// of `yatai save import`, all or nothing. How the file reaches the player is
// the platform's (desktop/: a dated file in the documents folder; web/: a
// download and a file picker).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PreferenceStore.h"

namespace Vesk::Json {
struct MasterData;
}

namespace Vesk::SaveTransfer {

// An export of a whole store is far below this; a bigger file is refused unread.
constexpr std::size_t kMaxImportBytes = 64u << 20;

// The store as `yatai save export` prints it.
std::string ExportText(const engine::PreferenceStore& store);

struct Checked {
  std::vector<engine::PreferenceStore::Entry> entries;
  std::string error;  // empty when the entries may replace the store
};
// An export's text checked completely (its JSON, format, version, every key
// and, against master, every record); nothing is changed either way.
Checked CheckImport(std::string_view text, const Json::MasterData& master);

// Replaces the store with checked entries and seals it: the running game's
// older state is never written over them, and the game must start afresh.
void Replace(engine::PreferenceStore& store,
             const std::vector<engine::PreferenceStore::Entry>& entries);

// A line for the player: what happened, where the file went, why it was refused.
using Report = std::function<void(const std::string& message)>;

// Hands the store to the player the platform's way; report says how it went.
void Export(const engine::PreferenceStore& store, const Report& report);

// False where the running game takes no file in: the desktop imports with the
// game closed (`yatai save import FILE`), as the settings' note tells the player.
bool CanImport();

// Set by the page's session: the browser build has a download and a file
// picker only in a page (under node, as the simulator runs, it works as the
// desktop does).
inline bool pageFiles = false;

// Lets the player pick an export. A good one replaces the store and the game
// starts afresh from it; a bad one changes nothing. report says which (later:
// the picker waits for the player).
void BeginImport(engine::PreferenceStore& store, const Json::MasterData& master, Report report);

// The desktop's folder for exports: $XDG_DOCUMENTS_DIR (absolute), else
// ~/Documents when it exists, else the home folder; none without HOME.
std::optional<std::filesystem::path> ExportFolder();
// "yatai-save-<date>-<time>.json" in folder, with "-2", "-3"... when taken;
// written 0600 and never over another file. Returns the file or throws
// std::runtime_error naming it.
std::filesystem::path WriteNewExport(const std::filesystem::path& folder, const std::string& text);

}  // namespace Vesk::SaveTransfer
