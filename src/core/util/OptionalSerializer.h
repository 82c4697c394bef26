#pragma once

#include <optional>

#include "engine/Serializer.h"

namespace eng {

// A record field that may hold nothing. It is always written, as a new record when it holds
// nothing, so the text has every key; reading an object fills it (starting from a new record),
// reading null empties it.
template <class T>
struct Serializer<std::optional<T>> {
  static bool Read(std::optional<T>& v, const Json& j, ReadContext& ctx) {
    if (json::IsNull(j)) {
      v.reset();
      return true;
    }
    T value{};
    if (!Serializer<T>::Read(value, j, ctx)) return false;
    v = std::move(value);
    return true;
  }
  static void Write(const std::optional<T>& v, Json& j, WriteContext& ctx) {
    Serializer<T>::Write(v ? *v : T{}, j, ctx);
  }
};

}  // namespace eng
