#include "engine/Json.h"

#include <charconv>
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

}  // namespace eng
