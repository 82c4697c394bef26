#pragma once

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Content and records keep their keys in declaration order, so written files read like the code.
// Headers that only pass JSON along include this; code that builds or inspects JSON includes
// engine/Json.h.
using Json = nlohmann::ordered_json;

}  // namespace eng
