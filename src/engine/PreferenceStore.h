#pragma once
// The key-value preference store: int, float and string values in one
// SQLite file of the data directory. Changes stay in memory until Save, which
// writes them in one durable transaction; a crash loses only what was not
// saved. One process at a time owns the directory.

#include <filesystem>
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

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  enum class Type { kInt = 0, kFloat = 1, kString = 2 };
  struct Entry {
    std::string key;
    Value value;
  };

  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens or creates the store of dataDir. Throws StoreLockedError when
  // another process holds it, StoreError when it cannot be opened at all.
  // An unreadable file is kept aside (see unreadableCopy) and a new one started.
  explicit PreferenceStore(const std::filesystem::path& dataDir);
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
  void Save();

  // Every key as it reads now (saved or not), in key order.
  std::vector<Entry> Entries() const;
  // Replaces the whole store with entries and saves, in one transaction.
  void ReplaceAll(const std::vector<Entry>& entries);

  const std::filesystem::path& file() const { return file_; }
  // Copies the store file beside itself ("<file>.unreadable-<stamp>") so a
  // value the game cannot read survives the next save. Returns the copy.
  std::filesystem::path KeepCopy(const std::string& why);
  // Set when the file itself could not be read at open and was set aside.
  const std::optional<std::filesystem::path>& unreadableCopy() const { return unreadableCopy_; }

 private:
  void OpenDatabase();
  void LoadAll();
  void Exec(const char* sql);

  std::filesystem::path dir_, file_;
  int lockFd_ = -1;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;
  bool cleared_ = false;
  std::optional<std::filesystem::path> unreadableCopy_;
  std::set<std::string> copiesMade_;
};

}  // namespace engine
