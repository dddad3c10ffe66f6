#pragma once
// Lists and dictionaries in the preference store, as Base64 text of an
// MS-NRBF message. A stored value that does not decode is reported with its
// key, the store file is copied aside before anything overwrites it, and the
// value of an absent key is returned.

#include <string>

#include "data/entity/StoredCollections.h"

namespace Vesk::SaveData {

class PrefsUtility {
 public:
  template <class T>
  static void SaveList(const std::string& key, const T& list) {
    Store(key, StoredCollections::Serialize(list));
  }
  template <class T>
  static void SaveDict(const std::string& key, const T& dict) {
    Store(key, StoredCollections::Serialize(dict));
  }
  template <class T>
  static T LoadList(const std::string& key) {
    return Load<T>(key);
  }
  template <class T>
  static T LoadDict(const std::string& key) {
    return Load<T>(key);
  }
  template <class T>
  static std::string Serialize(const T& value) {
    return StoredCollections::Serialize(value);
  }
  template <class T>
  static T Deserialize(const std::string& text) {
    return StoredCollections::Deserialize<T>(text);
  }

  // Logs the unreadable key and keeps a copy of the store (once per file and stamp).
  static void ReportUnreadable(const std::string& key, const std::string& reason);

 private:
  static void Store(const std::string& key, const std::string& text);
  static bool Read(const std::string& key, std::string& text);

  template <class T>
  static T Load(const std::string& key) {
    std::string text;
    if (!Read(key, text)) return T{};
    try {
      return StoredCollections::Deserialize<T>(text);
    } catch (const std::exception& e) {
      ReportUnreadable(key, e.what());
      return T{};
    }
  }
};

}  // namespace Vesk::SaveData
