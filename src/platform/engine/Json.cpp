#include "engine/Json.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace eng {

std::optional<Json> ParseJson(std::string_view text) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

Json FloatToJson(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  *result.ptr = '\0';
  return Json(std::strtod(buffer, nullptr));
}

std::optional<float> FloatFromJson(const Json& json) {
  if (!json.is_number()) return std::nullopt;
  const double value = json.get<double>();
  // Anything closer to FLT_MAX than half a step rounds to it; FLT_MAX itself is written as
  // 3.4028235e+38, which reads back a little above it as a double.
  constexpr double kRoundsToLargest = static_cast<double>(FLT_MAX) + 0x1p103;
  if (!(std::fabs(value) < kRoundsToLargest)) return std::nullopt;
  return static_cast<float>(std::clamp(value, -double{FLT_MAX}, double{FLT_MAX}));
}

bool ReadText(void* value, ReadFn read, std::string_view text) {
  const std::optional<Json> j = ParseJson(text);
  if (!j) return false;
  ReadContext ctx(ReadContext::Mode::Lenient);
  return read(value, *j, ctx);
}

std::string WriteText(const void* value, WriteFn write) {
  Json j;
  WriteContext ctx;
  write(value, j, ctx);
  // Invalid UTF-8 (a name typed on an odd keyboard) is written with replacement characters rather
  // than refused.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
