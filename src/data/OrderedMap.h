#pragma once
// A dictionary that enumerates in insertion order (the master data's file
// order, the save's stored order) and looks up by key. The tables are small;
// lookups go through a hash index.

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vesk {

template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> init) {
    for (auto& e : init) Add(e.first, e.second);
  }

  // Adds a new key; false (and nothing changed) when it exists.
  bool Add(const K& key, V value) {
    if (index_.count(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  // Inserts or replaces; a new key goes last.
  V& operator[](const K& key) {
    if (auto it = index_.find(key); it != index_.end()) return entries_[it->second].second;
    Add(key, V{});
    return entries_.back().second;
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  bool ContainsKey(const K& key) const { return index_.count(key) > 0; }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // Lookup of a key the caller knows exists.
  const V& at(const K& key) const {
    if (const V* v = Find(key)) return *v;
    throw std::out_of_range("key not found");
  }
  V& at(const K& key) {
    if (V* v = Find(key)) return *v;
    throw std::out_of_range("key not found");
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const value_type& nth(size_t i) const { return entries_[i]; }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const std::vector<value_type>& entries() const { return entries_; }

  bool operator==(const OrderedMap& o) const { return entries_ == o.entries_; }

 private:
  void Reindex() {
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  }
  std::vector<value_type> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace Vesk
