#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Standard base64 with padding (OpenSSL's codec): how keys, signatures and binary payloads travel
// in text.
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // None for text that is not base64 (whitespace is skipped).
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace eng
