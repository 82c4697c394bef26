#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Serializer.h"

// Records kept as JSON text: the one path by which the game reads its saved game, the debug save
// list and the JSON documents of the remote configuration, and writes records under preference
// keys. Main thread only.
class RecordStore {
 public:
  // What a read hands back: whether it succeeded, and the record (none when there was no text).
  template <class T>
  using Loaded = std::function<void(bool ok, std::optional<T> value)>;

  // Writes the record whole as JSON text under `key`. Text that is not valid UTF-8 (a name typed
  // on an odd keyboard) is written with replacement characters rather than refused.
  template <class T>
  static void Write(const T& data, std::string_view key) {
    eng::Prefs::SetString(key, eng::ToJsonText(data));
  }

  // The record stored as text under a preference key. A key that was never stored (or holds no
  // text) calls back (false, none) without reading anything.
  template <class T>
  static void LoadData(std::string_view key, const Loaded<T>& callback,
                       std::vector<std::string>* problems = nullptr) {
    if (!eng::Prefs::HasKey(key)) {
      callback(false, std::nullopt);
      return;
    }
    ParseJson<T>(eng::Prefs::GetString(key), callback, problems);
  }

  // Reads `text` as a T, leniently (absent keys and wrong-typed values keep the record's own
  // values). Empty text calls back (false, none); text that is not a JSON object calls back
  // (false, a new T). Never throws and never logs: the caller decides what a failure means, and
  // `problems`, when given, receives what could not be read (values kept at their defaults, or
  // why the text is not JSON).
  template <class T>
  static void ParseJson(std::string_view text, const Loaded<T>& callback,
                        std::vector<std::string>* problems = nullptr) {
    if (text.empty()) {
      callback(false, std::nullopt);
      return;
    }
    T value{};
    if (eng::FromJsonText(value, text, problems)) {
      callback(true, std::move(value));
      return;
    }
    // A half-read record is no use to anyone: hand back a fresh one.
    callback(false, T{});
  }
};
