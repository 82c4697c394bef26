#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/JsonFwd.h"
#include "engine/Serializer.h"

namespace eng {

// Deeper documents are refused: everything that walks one (copies, comparisons, writing it out,
// reading records) recurses once per level.
constexpr size_t kMaxJsonDepth = 128;

// Parses without throwing, in time linear in the text however many keys an object has; nullopt
// for text that is not JSON or nests deeper than kMaxJsonDepth, with the reason in `why`.
std::optional<Json> ParseJson(std::string_view text, std::string* why = nullptr);

// A float as JSON in its shortest form (0.1f is written 0.1, not 0.10000000149011612).
Json FloatToJson(float value);
// A JSON number as a float; nullopt for anything else and for numbers beyond the float range,
// whose conversion would be undefined.
std::optional<float> FloatFromJson(const Json& json);

// A whole record as a JSON value, every field written (see FromJson in engine/Serializer.h).
template <class T>
Json ToJson(const T& value) {
  Json j;
  WriteContext ctx;
  Serializer<T>::Write(value, j, ctx);
  return j;
}

}  // namespace eng
