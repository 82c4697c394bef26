#pragma once

#include "engine/Serializer.h"

namespace eng {

// A record field that holds any JSON value as it is (a remote document, a server response).
template <>
struct Serializer<Json> {
  static bool Read(Json& v, const Json& j, ReadContext&) {
    v = j;
    return true;
  }
  static void Write(const Json& v, Json& j, WriteContext&) { j = v; }
};

}  // namespace eng
