#pragma once

#include <cstdint>

// The header strips that screens pull to the front, by id (UIHeader::type).
enum class Headers : int32_t {
  // The currency bar.
  Currency = 0,
};
