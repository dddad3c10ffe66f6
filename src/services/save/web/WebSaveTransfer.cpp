// The page: an export is a download, an import a file picker. A good file
// replaces the store, which reaches the browser's storage before the page
// loads again and starts the game afresh from it.
#include <emscripten.h>

#include <ctime>
#include <stdexcept>
#include <string>

#include "services/save/SaveTransfer.h"
#include "services/save/SaveTransferTexts.h"

namespace Vesk::SaveTransfer {

namespace {

using Texts::Say;

// (JavaScript: not formatted as C++)
// clang-format off
EM_JS(void, yatai_download_text, (const char* text, const char* name), {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {type : "application/json"}));
  a.download = UTF8ToString(name);
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
});

// The picked file's text goes to yatai_web_import_picked; one too big, or
// unreadable, is refused unread. Cancelling the picker does nothing.
EM_JS(void, yatai_pick_file, (int maxBytes), {
  const input = document.createElement("input");
  input.type = "file";
  input.accept = ".json,application/json";
  input.style.display = "none";
  document.body.appendChild(input);
  const hand = (text, error) => {
    const t = allocateUTF8(text), e = allocateUTF8(error);
    Module.ccall("yatai_web_import_picked", null, ["number", "number"], [t, e]);
    _free(t);
    _free(e);
  };
  input.addEventListener("change", () => {
    const file = input.files[0];
    input.remove();
    if (!file) return;
    if (file.size > maxBytes) {
      hand("", file.name + " is " + file.size + " bytes, more than the " + maxBytes + " allowed");
      return;
    }
    file.text().then((t) => hand(t, ""), (err) => hand("", "cannot read " + file.name + ": " + err));
  });
  input.click();
});

// After the import's save has reached the browser's storage: the page starts afresh.
EM_JS(void, yatai_reload_after_flush, (), {
  const before = Module.onSaveFlushed;
  Module.onSaveFlushed = () => {
    if (before) before();
    location.reload();
  };
});
// clang-format on

struct Pending {
  engine::PreferenceStore* store = nullptr;
  const Json::MasterData* master = nullptr;
  Report report;
};
Pending gPending;

}  // namespace

void Export(const engine::PreferenceStore& store, const Report& report) {
  if (!pageFiles) {
    const auto folder = ExportFolder();
    try {
      if (!folder) throw std::runtime_error("no home folder (HOME is not set)");
      report(Say(Texts::kExportedTo, WriteNewExport(*folder, ExportText(store)).string()));
    } catch (const std::exception& e) {
      report(Say(Texts::kExportFailed, e.what()));
    }
    return;
  }
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  const std::string name = std::string("yatai-save-") + stamp + ".json";
  yatai_download_text(ExportText(store).c_str(), name.c_str());
  report(Say(Texts::kDownloaded, name));
}

bool CanImport() {
  return pageFiles;
}

void BeginImport(engine::PreferenceStore& store, const Json::MasterData& master, Report report) {
  gPending = {&store, &master, std::move(report)};
  yatai_pick_file(static_cast<int>(kMaxImportBytes));
}

}  // namespace Vesk::SaveTransfer

// The page's answer to the picker: the file's text, or why it could not be read.
extern "C" EMSCRIPTEN_KEEPALIVE void yatai_web_import_picked(const char* text, const char* error) {
  using namespace Vesk::SaveTransfer;
  Pending p = gPending;
  if (!p.store || !p.report) return;
  std::string why = error ? error : "";
  if (why.empty()) {
    const Checked c = CheckImport(text ? text : "", *p.master);
    if (c.error.empty()) {
      yatai_reload_after_flush();
      try {
        Replace(*p.store, c.entries);
      } catch (const engine::StoreError& e) {
        // The file still holds the game as last saved: the page starts
        // afresh from it, and the half-replaced store is never written.
        p.store->Seal();
        p.report(Say(Texts::kImportRefused, e.what()));
        // clang-format off
        EM_ASM({ setTimeout(() => location.reload(), 3000); });
        // clang-format on
        return;
      }
      p.report(Say(Texts::kImported));
      return;
    }
    why = c.error;
  }
  p.report(Say(Texts::kImportRefused, why));
}
