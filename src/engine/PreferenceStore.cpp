#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Stamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
      throw StoreError(std::string("preference store: ") + sqlite3_errmsg(db));
  }
  ~Stmt() { sqlite3_finalize(s); }
};

void Restrict(const fs::path& f) {
  std::error_code ec;
  if (fs::exists(f, ec)) fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, ec);
}

}  // namespace

PreferenceStore::PreferenceStore(const fs::path& dataDir)
    : dir_(dataDir), file_(dataDir / kFileName) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec)
    throw StoreError("cannot create the data directory " + dir_.string() + ": " + ec.message());
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace, ec);

  const fs::path lock = dir_ / "prefs.lock";
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) throw StoreError("cannot open " + lock.string() + ": " + std::strerror(errno));
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    throw StoreLockedError("another Yatai is already running with the data directory " +
                           dir_.string());
  }

  try {
    OpenDatabase();
    LoadAll();
  } catch (const StoreError& e) {
    // The file is there but unreadable: keep it aside, start a new one.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    const fs::path aside = file_.string() + ".unreadable-" + Stamp();
    fs::rename(file_, aside, ec);
    for (const char* sfx : {"-wal", "-shm"}) fs::remove(file_.string() + sfx, ec);
    Log::Error("preference store {} is unreadable ({}); kept as {}, starting a new one",
               file_.string(), e.what(), aside.string());
    unreadableCopy_ = aside;
    values_.clear();
    OpenDatabase();
    LoadAll();
  }
}

PreferenceStore::~PreferenceStore() {
  if (db_) sqlite3_close(db_);
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

void PreferenceStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw StoreError("preference store " + file_.string() + ": " + msg);
  }
}

void PreferenceStore::OpenDatabase() {
  const mode_t old = ::umask(077);
  const int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  ::umask(old);
  if (rc != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    throw StoreError("cannot open " + file_.string() + ": " + msg);
  }
  sqlite3_busy_timeout(db_, 2000);
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=FULL");
  Exec(
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
      "value) WITHOUT ROWID");
  Restrict(file_);
  for (const char* sfx : {"-wal", "-shm"}) Restrict(file_.string() + sfx);
}

void PreferenceStore::LoadAll() {
  Stmt st(db_, "SELECT key, type, value FROM prefs");
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    switch (static_cast<Type>(sqlite3_column_int(st.s, 1))) {
      case Type::kInt:
        values_[key] = sqlite3_column_int(st.s, 2);
        break;
      case Type::kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(st.s, 2));
        break;
      case Type::kString: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 2));
        values_[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st.s, 2)));
        break;
      }
      default:
        Log::Error("preference store {}: key {} has an unknown type; ignored", file_.string(), key);
    }
  }
  if (rc != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_.insert(key);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_.insert(key);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_.insert(key);
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                        : def;
}
float PreferenceStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<float>(it->second)
             ? std::get<float>(it->second)
             : def;
}
std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second)
             ? std::get<std::string>(it->second)
             : def;
}
bool PreferenceStore::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}
std::optional<PreferenceStore::Value> PreferenceStore::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}
void PreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  dirty_.insert(key);
}
void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

void PreferenceStore::Save() {
  if (!cleared_ && dirty_.empty()) return;
  Exec("BEGIN IMMEDIATE");
  try {
    if (cleared_) Exec("DELETE FROM prefs");
    Stmt put(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Stmt del(db_, "DELETE FROM prefs WHERE key = ?1");
    for (const auto& key : dirty_) {
      auto it = values_.find(key);
      sqlite3_stmt* s = it == values_.end() ? del.s : put.s;
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (it != values_.end()) {
        sqlite3_bind_int(s, 2, static_cast<int>(it->second.index()));
        if (auto* i = std::get_if<int>(&it->second))
          sqlite3_bind_int(s, 3, *i);
        else if (auto* f = std::get_if<float>(&it->second))
          sqlite3_bind_double(s, 3, *f);
        else {
          const auto& str = std::get<std::string>(it->second);
          sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
        }
      }
      if (sqlite3_step(s) != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
    }
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  dirty_.clear();
  cleared_ = false;
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
  std::vector<Entry> out;
  for (const auto& [k, v] : values_) out.push_back({k, v});
  return out;
}

void PreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
  DeleteAll();
  for (const auto& e : entries) {
    values_[e.key] = e.value;
    dirty_.insert(e.key);
  }
  Save();
}

fs::path PreferenceStore::KeepCopy(const std::string& why) {
  const fs::path copy = file_.string() + ".unreadable-" + Stamp();
  if (copiesMade_.insert(copy.string()).second) {
    // Fold the write-ahead log in so the copy is one self-contained file.
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    std::error_code ec;
    fs::copy_file(file_, copy, fs::copy_options::overwrite_existing, ec);
    if (ec)
      Log::Error("could not keep a copy of {} ({}): {}", file_.string(), why, ec.message());
    else
      Restrict(copy);
  }
  return copy;
}

}  // namespace engine
