#include "services/save/SaveTransfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "data/master/InterfaceText.h"
#include "data/master/MasterData.h"
#include "data/save/OrderedJsonParser.h"
#include "data/save/StoreExport.h"
#include "engine/Log.h"
#include "services/save/SaveTransferTexts.h"

namespace Vesk::SaveTransfer {

namespace fs = std::filesystem;

std::string Texts::Say(const Text& text, const std::string& arg) {
  std::string s = InterfaceText(text.key, text.english);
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
    out.entries.clear();
    out.error = e.what();
  }
  return out;
}

void Replace(engine::PreferenceStore& store,
             const std::vector<engine::PreferenceStore::Entry>& entries) {
  store.ReplaceAll(entries);
  store.Seal();
  engine::Log::Warn("save imported: {} keys replace the store {}", entries.size(),
                    store.file().string());
}

std::optional<fs::path> ExportFolder() {
  if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d && fs::path(d).is_absolute())
    return fs::path(d);
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  std::error_code ec;
  if (fs::is_directory(fs::path(home) / "Documents", ec)) return fs::path(home) / "Documents";
  return fs::path(home);
}

fs::path WriteNewExport(const fs::path& folder, const std::string& text) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  for (int n = 1; n < 1000; ++n) {
    const fs::path file = folder / (std::string("yatai-save-") + stamp +
                                    (n == 1 ? std::string() : "-" + std::to_string(n)) + ".json");
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0)
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    const int saved = errno;
    const bool ok = done == text.size() && ::close(fd) == 0;
    if (!ok) {
      ::unlink(file.c_str());  // half an export would be refused on import anyway
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(saved));
    }
    return file;
  }
  throw std::runtime_error("no free file name in " + folder.string());
}

}  // namespace Vesk::SaveTransfer
