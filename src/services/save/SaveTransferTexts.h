#pragma once
// The player's texts of moving a save (interface keys with their English),
// shared by the settings screen and the fit check.

#include <string>

namespace Vesk::SaveTransfer::Texts {

struct Text {
  const char* key;
  const char* english;
  const char* longest;  // the longest value its {0} takes, for the fit check
};

inline constexpr Text kExportButton{"SETTING_EXPORT", "EXPORT SAVE", ""};
inline constexpr Text kImportButton{"SETTING_IMPORT", "IMPORT SAVE", ""};
// In place of the import button on the desktop.
inline constexpr Text kImportNote{"SETTING_IMPORT_NOTE",
                                  "To import, close the game and run\n"
                                  "yatai save import FILE",
                                  ""};
inline constexpr Text kExportedTo{
    "SAVE_EXPORTED_TO", "Save exported to {0}",
    "/home/a-player-name/Documents/yatai-save-20261225-235959-2.json"};
inline constexpr Text kDownloaded{"SAVE_DOWNLOADED", "Save downloaded as {0}",
                                  "yatai-save-20261225-235959.json"};
inline constexpr Text kExportFailed{"SAVE_EXPORT_FAILED", "Not exported: {0}",
                                    "cannot write /home/a-player-name/Documents/"
                                    "yatai-save-20261225-235959.json: No space left on device"};
inline constexpr Text kImportRefused{"SAVE_IMPORT_REFUSED", "Not imported, nothing changed:\n{0}",
                                     "PREF_KEY_GUEST_DICTIONARY: entry 12: guest 9999 is not "
                                     "in the master data"};
inline constexpr Text kImported{"SAVE_IMPORTED", "Save imported: starting again", ""};

inline constexpr const Text* kAll[] = {&kExportButton,  &kImportButton, &kImportNote,
                                       &kExportedTo,    &kDownloaded,   &kExportFailed,
                                       &kImportRefused, &kImported};

// The text in the game's language with {0} replaced by arg.
std::string Say(const Text& text, const std::string& arg = "");

}  // namespace Vesk::SaveTransfer::Texts
