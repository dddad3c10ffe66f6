/*
 * Holds preferences in an in-memory map filled from an SQLite table at open, and writes changed
 * keys back in one transaction. Construction prepares the directory, takes the lock, opens the
 * database and loads the rows, in that order; damage met in the last two steps of a read-write
 * open moves the file aside and runs those two once more. Setters and deletes touch just values_,
 * dirty_ and cleared_, which Save later turns into SQL. Fail turns an SQLite error into an
 * exception, and the type it picks decides whether the constructor recovers or gives up.
 */
#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Local time to the second, so two names made within one second are equal; AsideName's counter
// tells them apart.
std::string Stamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// "<file>.unreadable-<stamp>", with "-2", "-3"... when that name is taken.
fs::path AsideName(const fs::path& file, int n) {
  std::string name = file.string() + ".unreadable-" + Stamp();
  if (n > 1) name += "-" + std::to_string(n);
  return name;
}

// The write failed for want of space: SQLite's own errno, or no block left.
bool DiskFull(sqlite3* db, const fs::path& dir) {
  // The errno is asked first because it belongs to this failure; free blocks are just a sign. A
  // failing statvfs counts as not full.
  if (db && sqlite3_system_errno(db) == ENOSPC) return true;
  struct statvfs st {};
  return ::statvfs(dir.c_str(), &st) == 0 && st.f_bavail == 0;
}

bool IsDamage(int rc) {
  // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Owns a prepared statement. The fail callback has to throw, or a null statement would be used.
// Scope exit finalizes it, also while an exception unwinds, so no statement is left when SetAside
// or Close calls sqlite3_close, which refuses to close while one exists.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql, const std::function<void()>& fail) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) fail();
  }
  ~Stmt() { sqlite3_finalize(s); }
};

// Best effort: an absent file is skipped and an error is dropped, so a file system without modes
// does not stop the store from opening.
void Restrict(const fs::path& f) {
  std::error_code ec;
  if (fs::exists(f, ec)) fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, ec);
}

// Well-formed UTF-8: no overlong forms, surrogates or values past Unicode.
bool IsUtf8(std::string_view s) {
  // U8_NEXT counts in 32-bit signed indexes, so longer input is refused before the size is
  // narrowed.
  if (s.size() > static_cast<size_t>(INT32_MAX)) return false;
  const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
  const auto n = static_cast<std::int32_t>(s.size());
  for (std::int32_t i = 0; i < n;) {
    UChar32 c;
    // U8_NEXT moves i past the sequence itself and sets c negative when it is ill-formed, hence
    // the loop without an increment.
    U8_NEXT(p, i, n, c);
    if (c < 0) return false;
  }
  return true;
}

// Every byte outside printable ASCII as \xNN. Not SaveData::EscapedText,
// which keeps well-formed UTF-8: an unreadable row's key is shown in the log
// and kept as a key of store exports in this form, which would change for a
// key that holds non-ASCII characters.
std::string Printable(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    // The backslash is escaped too, as \x5c, so a key that literally contains "\x41" cannot be
    // confused with an escaped byte.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

const char* StorageName(int t) {
  switch (t) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "NULL";
  }
}

// SQLite URI of a path: only these characters have a meaning there.
std::string UriPath(const fs::path& p) {
  std::string out = "file:";
  for (char c : fs::absolute(p).string()) {
    // '%' would start an escape, '?' the query that OpenDatabase appends, and '#' a fragment. A
    // directory "a#1" becomes "a%231".
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

PreferenceStore::PreferenceStore(const fs::path& dataDir, Access access)
    : access_(access), dir_(dataDir), file_(dataDir / kFileName) {
  // Joined to an empty path, the file name would be relative and the store would land in the
  // working directory.
  if (dataDir.empty()) throw StoreError("the data directory is an empty path");
  try {
    PrepareDirectory();
    TakeLock();
    // The lock is held by now, so a read-write open that sets the file aside does so as the sole
    // owner. The handler covers one attempt: damage in the second OpenDatabase or LoadAll goes to
    // the outer catch and out to the caller.
    try {
      OpenDatabase();
      LoadAll();
    } catch (const StoreDamagedError& e) {
      if (readOnly()) throw;
      SetAside(e.what());
      OpenDatabase();
      LoadAll();
    }
    // Set after loading, since Fail gives its "is damaged" advice for SQL errors only while this
    // is false.
    opened_ = true;
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the connection and
    // the lock are released here.
    Close();
    throw;
  }
}

PreferenceStore::~PreferenceStore() {
  Close();
}

// The database is closed before the lock is dropped, so the next owner cannot get in while this
// connection is still open. Resetting both members makes a second call harmless. Unsaved changes
// are not written here.
void PreferenceStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
  lockFd_ = -1;
}

void PreferenceStore::PrepareDirectory() {
  std::error_code ec;
  // Checked first because fs::status follows links and would report a dangling one as simply
  // missing, leading on to an attempt to create the directory.
  if (fs::is_symlink(fs::symlink_status(dir_, ec)) && !fs::exists(dir_, ec))
    throw StoreError("the data directory " + dir_.string() + " is a link to " +
                     fs::read_symlink(dir_, ec).string() + ", which does not exist");
  const auto st = fs::status(dir_, ec);
  if (fs::exists(st)) {
    if (!fs::is_directory(st))
      throw StoreError("the data directory " + dir_.string() + " is not a directory");
    // Someone else's directory (/tmp, a shared mount) keeps its mode.
    if ((st.permissions() & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none &&
        !readOnly())
      Log::Warn("the data directory {} can be read by other users", dir_.string());
    return;
  }
  if (readOnly()) throw StoreError("there is no store in " + dir_.string());
  fs::create_directories(dir_, ec);
  if (ec)
    throw StoreError("cannot create the data directory " + dir_.string() + ": " + ec.message());
  // Narrows the last directory alone; parents made by create_directories keep the mode the umask
  // gave them.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace, ec);
}

// The lock is the flock, not the existence of the file: the kernel drops it when the process ends,
// so a leftover prefs.lock blocks nobody. LOCK_NB fails at once instead of waiting, and O_CLOEXEC
// keeps a program started from here from holding the lock on.
void PreferenceStore::TakeLock() {
  const fs::path lock = dir_ / "prefs.lock";
  if (readOnly()) {
    // A store no writer ever opened has no lock file; looking must not make one.
    lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0 && errno == ENOENT) return;
  } else {
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }
  if (lockFd_ < 0) throw StoreError("cannot open " + lock.string() + ": " + std::strerror(errno));
  if (::flock(lockFd_, (readOnly() ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    ::close(lockFd_);
    // Close must not close this number again, as it may by then belong to another file.
    lockFd_ = -1;
    throw StoreLockedError("another Yatai is already running with the data directory " +
                           dir_.string());
  }
}

// The order of the tests matters. Damage comes first, as it is the one type the constructor
// recovers from; then a full disk, then an SQL error during opening, then the plain error. A null
// db_ means SQLite could not even allocate a handle, hence the out of memory defaults.
void PreferenceStore::Fail(const std::string& what) const {
  const int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
  const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
  const std::string msg = "preference store " + file_.string() + ": " + what + ": " + reason;
  if (IsDamage(rc)) throw StoreDamagedError(msg);
  if (DiskFull(db_, dir_))
    throw StoreError("preference store " + file_.string() + ": the disk is full (" + what + ": " +
                     reason + "); free some space and try again");
  // A file SQLite opens but whose format or table is not ours: not set aside
  // by itself (it may be a later version's), but said plainly.
  if ((rc & 0xff) == SQLITE_ERROR && !opened_)
    throw StoreError(
        "preference store " + file_.string() + " is damaged (" + reason +
        ") and the game cannot use it. To start afresh, keep what can still be read "
        "with 'yatai save export --data-dir " +
        dir_.string() + " > saved.json', move " + file_.string() + " aside (mv " + file_.string() +
        " " + file_.string() +
        ".damaged) and start the game again; 'yatai save import saved.json --data-dir " +
        dir_.string() + "' brings the export back");
  throw StoreError(msg);
}

void PreferenceStore::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

namespace {
// rename(2) that never replaces: 0, else -1 with errno (EEXIST when taken).
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
  // One thread and one page own the browser's file system: a look first is safe.
  struct stat st;
  if (::stat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
#else
  // The kernel checks and renames in one step, so a file appearing in between is not overwritten.
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}
}  // namespace

// Runs inside the constructor with the exclusive lock held, and leaves db_ null and the maps empty
// for the second OpenDatabase and LoadAll. The connection is closed first so that SQLite is not
// working on the file while it is renamed.
void PreferenceStore::SetAside(const std::string& why) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  fs::path aside;
  // Only a taken name leads to another try. Other errors throw a plain StoreError, so opening ends
  // there with no new store started.
  for (int n = 1;; ++n) {
    aside = AsideName(file_, n);
    if (RenameNoReplace(file_, aside) == 0) break;
    if (errno != EEXIST)
      throw StoreError("preference store " + file_.string() + " is damaged (" + why +
                       ") and cannot be set aside: " + std::strerror(errno));
  }
  // The log beside a damaged file belongs to it.
  std::error_code ec;
  // Left behind, these would sit beside the new database under the names SQLite looks for. Renamed
  // with the same suffix, they stay next to the copy, where SQLite finds them if it is opened.
  for (const char* sfx : {"-wal", "-shm"}) {
    const fs::path side = file_.string() + sfx;
    if (fs::exists(side, ec)) fs::rename(side, aside.string() + sfx, ec);
  }
  Log::Error("preference store {} is damaged ({}); kept as {}, starting a new one", file_.string(),
             why, aside.string());
  unreadableCopy_ = aside;
  kept_.push_back(aside);
  // LoadAll may have stored some rows before it met the damage; they must not mix with the new
  // store.
  values_.clear();
  unreadable_.clear();
}

void PreferenceStore::OpenDatabase() {
  int rc;
  if (readOnly()) {
    std::error_code ec;
    if (!fs::exists(file_, ec)) throw StoreError("there is no store " + file_.string());
    // Without a write-ahead log no writer is behind us (we share the lock with
    // readers only), so the file can be read as it is without touching -shm.
    const bool wal = fs::exists(file_.string() + "-wal", ec);
    const std::string uri = UriPath(file_) + (wal ? "?mode=ro" : "?immutable=1");
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    // SQLite creates the file under this mask, so a new store is closed to other users from its
    // first moment. The umask belongs to the whole process, so it is put back right after the
    // call.
    const mode_t old = ::umask(077);
    rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ::umask(old);
  }
  // A failed open usually still yields a handle, from which Fail reads the message and which Close
  // later frees.
  if (rc != SQLITE_OK) Fail("cannot open");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  if (readOnly()) {
    // Reads the schema, so a file that is no database says so here.
    Exec("SELECT 1 FROM sqlite_schema LIMIT 1");
    return;
  }
#ifdef __EMSCRIPTEN__
  // The browser's file system has no shared memory for a write-ahead log.
  Exec("PRAGMA journal_mode=DELETE");
#else
  Exec("PRAGMA journal_mode=WAL");
#endif
  // In WAL mode FULL syncs the log at each commit; NORMAL could lose the latest commits on a power
  // cut.
  Exec("PRAGMA synchronous=FULL");
  // The value column has no declared type, so SQLite keeps an int, a real or a text as it was
  // bound. The storage checks in LoadAll depend on that.
  Exec(
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
      "value) WITHOUT ROWID");
  // Done after the first statements, when the files exist; it also narrows a store created earlier
  // with a wider mode.
  Restrict(file_);
  for (const char* sfx : {"-wal", "-shm"}) Restrict(file_.string() + sfx);
}

// Each row ends up in values_ or in unreadable_, and none is marked dirty. An unreadable row
// therefore stays in the file until its key is set or deleted, or the whole store is cleared.
void PreferenceStore::LoadAll() {
  auto fail = [this] { Fail("cannot read"); };
  if (readOnly()) {
    // An old or empty file without the table holds no keys.
    Stmt has(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", fail);
    const int rc = sqlite3_step(has.s);
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) fail();
  }
  Stmt st(db_, "SELECT key, type, value FROM prefs", fail);
  int rc;
  int row = 0;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    ++row;
    auto unreadable = [&](std::string key, std::string reason) {
      unreadable_.push_back({std::move(key), std::move(reason)});
    };
    if (sqlite3_column_type(st.s, 0) != SQLITE_TEXT) {
      // No usable key exists here, so the position in the result stands in for it, as in "(row
      // 3)".
      unreadable("(row " + std::to_string(row) + ")",
                 std::string("the key is ") + StorageName(sqlite3_column_type(st.s, 0)));
      continue;
    }
    // The length comes from SQLite and not from a terminator, so an embedded NUL survives for the
    // next check to find.
    const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(st.s, 0)));
    // "A\0B" would otherwise be read as "A", a second key of the same name.
    if (key.find('\0') != std::string::npos) {
      unreadable(Printable(key), "the key holds a NUL byte");
      continue;
    }
    if (!IsUtf8(key)) {
      unreadable(Printable(key), "the key is not UTF-8 text");
      continue;
    }
    const int storage = sqlite3_column_type(st.s, 2);
    const auto wrong = [&](const char* want) {
      unreadable(key, std::string(want) + " value stored as " + StorageName(storage));
    };
    // A type code that is not an integer becomes -1, which matches no case; the default branch
    // then names its storage instead of a number.
    const std::int64_t code =
        sqlite3_column_type(st.s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(st.s, 1) : -1;
    switch (code) {
      case static_cast<int>(Type::kInt): {
        if (storage != SQLITE_INTEGER) {
          wrong("an int");
          break;
        }
        const std::int64_t v = sqlite3_column_int64(st.s, 2);
        // The cast below would wrap: 2147483648 would come back as -2147483648.
        if (v < INT32_MIN || v > INT32_MAX)
          unreadable(key, "int " + std::to_string(v) + " is outside 32 bits");
        else
          values_[key] = static_cast<int>(v);
        break;
      }
      case static_cast<int>(Type::kFloat): {
        // An integer is accepted as well, since sqlite3_column_double reads a stored 3 as 3.0.
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
          wrong("a float");
          break;
        }
        const double v = sqlite3_column_double(st.s, 2);
        // Tested as a double, before narrowing: 1e39 is finite here but beyond FLT_MAX, about
        // 3.4e38.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
          unreadable(key, fmt::format("float {} is not a finite Single", v));
        else
          values_[key] = static_cast<float>(v);
        break;
      }
      case static_cast<int>(Type::kString): {
        if (storage != SQLITE_TEXT) {
          wrong("a string");
          break;
        }
        std::string text(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 2)),
                         static_cast<size_t>(sqlite3_column_bytes(st.s, 2)));
        if (!IsUtf8(text))
          unreadable(key, "the text is not UTF-8");
        else
          values_[key] = std::move(text);
        break;
      }
      default:
        unreadable(key, "unknown type code " +
                            (code < 0 ? std::string(StorageName(sqlite3_column_type(st.s, 1)))
                                      : std::to_string(code)));
    }
  }
  // The loop also ends on an error, such as a corrupt page halfway through. Fail then throws, so a
  // partial load does not pass for a whole one.
  if (rc != SQLITE_DONE) fail();
  // Sorted by the printed form, which can differ from byte order: the raw key byte 0xff sorts
  // after "a", but printed as \xff it starts with a backslash and sorts before it.
  std::sort(unreadable_.begin(), unreadable_.end(),
            [](const UnreadableRow& a, const UnreadableRow& b) { return a.key < b.key; });
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  // Just the name is noted; Save looks up the value, so several changes to a key cost one write.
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
// A key that is in dirty_ but not in values_ is what Save takes as a deletion. It is marked even
// when absent from memory, because the file may hold an unreadable row under it.
void PreferenceStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  dirty_.insert(key);
}
// Pending changes are dropped because the table will be emptied anyway. Keys set afterwards become
// dirty again and are inserted after the DELETE.
void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

void PreferenceStore::Save() {
  if (sealed_ || (!cleared_ && dirty_.empty())) return;
  if (readOnly()) throw StoreError("preference store " + file_.string() + " is open read-only");
  // IMMEDIATE takes the write lock now, so a busy database fails before any work. It stands
  // outside the try because there is nothing to roll back yet.
  Exec("BEGIN IMMEDIATE");
  try {
    // Has to come before the inserts, or it would remove them too.
    if (cleared_) Exec("DELETE FROM prefs");
    auto fail = [this] { Fail("cannot save"); };
    Stmt put(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", fail);
    Stmt del(db_, "DELETE FROM prefs WHERE key = ?1", fail);
    for (const auto& key : dirty_) {
      auto it = values_.find(key);
      sqlite3_stmt* s = it == values_.end() ? del.s : put.s;
      // A statement that has been stepped refuses new bindings until it is reset.
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (it != values_.end()) {
        // The variant index is the stored type code, so the order int, float, string in Value must
        // stay equal to Type's 0, 1, 2. Reordering would misread existing stores.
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
      if (sqlite3_step(s) != SQLITE_DONE) fail();
    }
    Exec("COMMIT");
  } catch (...) {
    // Called directly and not through Exec, whose exception would replace the one being handled.
    // dirty_ and cleared_ are untouched, so a later Save tries the same changes again.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  dirty_.clear();
  cleared_ = false;
  // The file has changed, so the earlier copy no longer matches it and the next KeepCopy makes a
  // new one. kept_ still lists the old one.
  copySinceSave_.reset();
  if (afterSave) afterSave();
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
  std::vector<Entry> out;
  for (const auto& [k, v] : values_) out.push_back({k, v});
  return out;
}

// When a key occurs twice the last entry wins. If Save throws, memory already holds the new
// entries and they stay pending.
void PreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
  DeleteAll();
  for (const auto& e : entries) {
    values_[e.key] = e.value;
    dirty_.insert(e.key);
  }
  Save();
}

std::optional<fs::path> PreferenceStore::KeepCopy(const std::string& why) {
  if (readOnly()) return std::nullopt;
  // Nothing was saved since that copy, so another would hold the same data.
  if (copySinceSave_) return copySinceSave_;
  // Fold the write-ahead log in so the copy is one self-contained file.
  sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  // The copy holds what the file holds; changes still pending in memory are not in it.
  for (int n = 1;; ++n) {
    const fs::path copy = AsideName(file_, n);
    std::error_code ec;
    if (fs::copy_file(file_, copy, fs::copy_options::none, ec)) {
      Restrict(copy);
      copySinceSave_ = copy;
      kept_.push_back(copy);
      return copy;
    }
    // A taken name moves on to the next number. After another error the partly written copy is
    // removed, so it cannot be mistaken for a whole one.
    if (ec != std::errc::file_exists) {
      Log::Error("could not keep a copy of {} ({}): {}", file_.string(), why, ec.message());
      fs::remove(copy, ec);
      return std::nullopt;
    }
  }
}

}  // namespace engine
