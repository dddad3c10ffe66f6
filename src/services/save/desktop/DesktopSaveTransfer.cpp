// The desktop: an export is a dated file in the documents folder, and the
// running game takes no file in. SDL has no file dialog, and a file chosen
// for the player (the newest export, say) could replace a game without its
// say; `yatai save import FILE` does it with the game closed, as the
// settings screen says.
#include <stdexcept>

#include "services/save/SaveTransfer.h"
#include "services/save/SaveTransferTexts.h"

namespace Vesk::SaveTransfer {

using Texts::Say;

void Export(const engine::PreferenceStore& store, const Report& report) {
  const auto folder = ExportFolder();
  if (!folder) {
    report(Say(Texts::kExportFailed, "no home folder (HOME is not set)"));
    return;
  }
  try {
    report(Say(Texts::kExportedTo, WriteNewExport(*folder, ExportText(store)).string()));
  } catch (const std::exception& e) {
    report(Say(Texts::kExportFailed, e.what()));
  }
}

bool CanImport() {
  return false;
}

void BeginImport(engine::PreferenceStore&, const Json::MasterData&, Report report) {
  report(Say(Texts::kImportNote));
}

}  // namespace Vesk::SaveTransfer
