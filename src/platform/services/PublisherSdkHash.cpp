/*
 * Hashes text with OpenSSL's one-shot digest call and spells the digest as hex.
 */
#include "services/PublisherSdkHash.h"

#include <openssl/evp.h>

#include <array>

namespace eng {

std::string Sha256Hex(std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first: the byte 0x0F becomes "0f", keeping two digits per byte.
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

}  // namespace eng
