#pragma once

#include <string>
#include <string_view>

namespace eng {

// SHA-256 of `data` as 64 lower-case hex digits: names derived from outside text (cache files,
// cache tags) that cannot carry anything of that text but its identity.
std::string Sha256Hex(std::string_view data);

}  // namespace eng
