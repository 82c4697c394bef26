#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/EnumReflection.h"
#include "engine/SerializableMap.h"

// What the game adds to the platform's serializable map, for every key and value type.
class SerializableMapExtensions {
 public:
  // On an int map: a missing key is added with 0, then `amount` is added. Other maps: nothing.
  template <class K, class V>
  static void IncrementInt(eng::SerializableMap<K, V>& map, const K& key, int amount) {
    if constexpr (std::is_same_v<V, int>) map[key] += amount;
  }

  // The value under `key`, or the value type's default (0, false, empty) when it is absent.
  template <class K, class V>
  static V GetOrDefault(const eng::SerializableMap<K, V>& map, const K& key) {
    const V* value = map.Find(key);
    return value != nullptr ? *value : V{};
  }

  // "key=value" per entry in map order, joined by ";". Enumerations show their member names (the
  // number when a value names none), booleans "True" or "False".
  template <class K, class V>
  static std::string ToString(const eng::SerializableMap<K, V>& map) {
    std::ostringstream text;
    bool first = true;
    for (const auto& [key, value] : map) {
      if (!first) text << ';';
      first = false;
      Write(text, key);
      text << '=';
      Write(text, value);
    }
    return text.str();
  }

 private:
  template <class T>
  static void Write(std::ostringstream& text, const T& value) {
    if constexpr (std::is_enum_v<T>) {
      const std::string_view name = eng::EnumReflection::Name(value);
      if (name.empty()) {
        text << static_cast<long long>(value);
      } else {
        text << name;
      }
    } else if constexpr (std::is_same_v<T, bool>) {
      text << (value ? "True" : "False");
    } else {
      text << value;
    }
  }
};
