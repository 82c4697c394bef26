#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Serializer.h"

namespace eng {

// A key/value map that keeps insertion order, stored in JSON as two parallel arrays:
// {"m_keys": [..], "m_values": [..]}.
template <class K, class V>
class SerializableMap {
 public:
  using Entry = std::pair<K, V>;

  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

  // The value for `key`, added with a default value when missing.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (v == nullptr) return false;
    out = *v;
    return true;
  }
  V* Find(const K& key) {
    for (Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (const Entry& e : entries_) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  // Replaces the value of an existing key in place, or appends.
  void Set(const K& key, V value) { (*this)[key] = std::move(value); }
  bool Remove(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { entries_.clear(); }
  void Reserve(size_t count) { entries_.reserve(count); }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const Entry& e : entries_)
      keys.push_back(e.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    for (const Entry& e : entries_)
      values.push_back(e.second);
    return values;
  }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const SerializableMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
};

// Arrays of different lengths pair up to the shorter one; a later duplicate key replaces the
// earlier value (keeping the first one's place); an entry whose key or value has the wrong type
// is skipped.
template <class K, class V>
struct Serializer<SerializableMap<K, V>> {
  static bool Read(SerializableMap<K, V>& map, const Json& j, ReadContext& ctx) {
    const Json* keys = json::Find(j, "m_keys");
    const Json* values = json::Find(j, "m_values");
    if (keys == nullptr || values == nullptr) return false;
    const std::optional<size_t> keyCount = json::ArraySize(*keys);
    const std::optional<size_t> valueCount = json::ArraySize(*values);
    if (!keyCount || !valueCount) return false;
    map.Clear();
    const size_t n = std::min(*keyCount, *valueCount);
    if (*keyCount != *valueCount) ctx.Problem("m_keys and m_values differ in length");
    // Values are read in their place in the map, which never moves during the read: a reference
    // among them is linked later, into the value it was read for.
    map.Reserve(n);
    for (size_t i = 0; i < n; ++i) {
      K key{};
      PathScope scope(ctx, i);
      if (!Serializer<K>::Read(key, json::Element(*keys, i), ctx)) {
        ctx.Problem("wrong type of map entry");
        continue;
      }
      const bool known = map.ContainsKey(key);
      if (!Serializer<V>::Read(map[key], json::Element(*values, i), ctx)) {
        ctx.Problem("wrong type of map entry");
        if (!known) map.Remove(key);
      }
    }
    return true;
  }
  static void Write(const SerializableMap<K, V>& map, Json& j, WriteContext& ctx) {
    json::SetObject(j);
    Json& keys = json::Member(j, "m_keys");
    json::SetArray(keys);
    for (const auto& entry : map)
      Serializer<K>::Write(entry.first, json::Append(keys), ctx);
    Json& values = json::Member(j, "m_values");
    json::SetArray(values);
    for (const auto& entry : map)
      Serializer<V>::Write(entry.second, json::Append(values), ctx);
  }
};

}  // namespace eng
