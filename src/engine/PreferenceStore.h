#pragma once
// The key-value preference store: int, float and string values in one
// SQLite file of the data directory. Changes stay in memory until Save, which
// writes them in one durable transaction; a crash loses only what was not
// saved. One process at a time owns the directory; read-only openers share it
// with each other, never with a writer.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another running instance holds the directory.
class StoreLockedError : public StoreError {
 public:
  using StoreError::StoreError;
};

// SQLite says the file is corrupt or not a database. Only this is set aside;
// a full disk, permissions or locks are plain StoreErrors and change nothing.
class StoreDamagedError : public StoreError {
 public:
  using StoreError::StoreError;
};

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  enum class Type { kInt = 0, kFloat = 1, kString = 2 };
  struct Entry {
    std::string key;
    Value value;
  };

  // A stored row that cannot be a value: a NULL or non-text key, a key with a
  // NUL byte or not UTF-8, a value whose storage does not match its type code,
  // an int outside 32 bits, a float that is not a finite Single, text that is
  // not UTF-8, an unknown type code. Such a row reads as absent.
  struct UnreadableRow {
    std::string key;  // printable: bytes outside ASCII text as \xNN
    std::string reason;
  };
  enum class Access {
    kReadWrite,  // the game and imports: creates what is missing, sets a damaged file aside
    kReadOnly,   // tools that only look: changes nothing, a damaged file is an error
  };

  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens the store of dataDir. A missing directory is created 0700 (read-write
  // only); an existing one keeps its mode. Throws StoreLockedError when another
  // process holds it, StoreDamagedError when read-only and the file is damaged,
  // StoreError when it cannot be opened (missing when read-only). Read-write,
  // a damaged file is kept aside (see unreadableCopy) and a new one started.
  explicit PreferenceStore(const std::filesystem::path& dataDir,
                           Access access = Access::kReadWrite);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // A missing key, or one that holds another type, gives the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  std::optional<Value> Get(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes every change in one transaction; on failure nothing is written
  // and the changes stay pending. Throws StoreError (always when read-only).
  void Save();
  // Runs after each save that reached the file: where a platform makes it
  // durable (the browser build flushes its file system to the browser's storage).
  static inline std::function<void()> afterSave;

  // Every key as it reads now (saved or not), in key order.
  std::vector<Entry> Entries() const;
  // Replaces the whole store with entries and saves, in one transaction.
  void ReplaceAll(const std::vector<Entry>& entries);
  // Nothing more is written (Save does nothing): the store was replaced under
  // a running game, whose older state would undo that; the game starts afresh.
  void Seal() { sealed_ = true; }
  bool sealed() const { return sealed_; }

  const std::filesystem::path& file() const { return file_; }
  bool readOnly() const { return access_ == Access::kReadOnly; }
  // Rows found at open that cannot be values, in key order.
  const std::vector<UnreadableRow>& unreadableRows() const { return unreadable_; }
  // Copies the store file beside itself ("<file>.unreadable-<stamp>", never
  // over an existing file) so a value the game cannot read survives the next
  // save. One copy until the next save. Returns it; none when read-only or the
  // copy failed (logged).
  std::optional<std::filesystem::path> KeepCopy(const std::string& why);
  // Set when the file itself was damaged at open and was set aside.
  const std::optional<std::filesystem::path>& unreadableCopy() const { return unreadableCopy_; }
  // Every copy kept since open (the set-aside file first), for telling the player.
  const std::vector<std::filesystem::path>& keptCopies() const { return kept_; }

 private:
  void PrepareDirectory();
  void TakeLock();
  void OpenDatabase();
  void LoadAll();
  void SetAside(const std::string& why);
  void Close();
  void Exec(const char* sql);
  [[noreturn]] void Fail(const std::string& what) const;

  Access access_;
  bool sealed_ = false;
  std::filesystem::path dir_, file_;
  int lockFd_ = -1;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;
  bool cleared_ = false;
  std::vector<UnreadableRow> unreadable_;
  std::optional<std::filesystem::path> unreadableCopy_;
  std::optional<std::filesystem::path> copySinceSave_;
  std::vector<std::filesystem::path> kept_;
  bool opened_ = false;  // read at open; later SQL faults are not the file's format
};

}  // namespace engine
