/*
 * Converts between bytes and base64 text with OpenSSL, whose lengths are ints, so both directions
 * check the size before narrowing it.
 */
#include "services/Base64.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <vector>

namespace eng {

std::string Base64::Encode(std::string_view bytes) {
  // Output is a third longer than input, so this bound keeps the encoded length within int too;
  // anything larger gives an empty string.
  if (bytes.size() > INT_MAX / 4 * 3) return {};
  // Every started group of 3 bytes takes 4 characters, plus the NUL that EVP_EncodeBlock appends:
  // 4 bytes need 8 + 1. The resize below drops the NUL.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(n));
  return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  if (text.size() > INT_MAX) return std::nullopt;
  // The streaming decoder, unlike the block one, knows where padding ends the data.
  const std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> ctx(EVP_ENCODE_CTX_new(),
                                                                            &EVP_ENCODE_CTX_free);
  if (!ctx) return std::nullopt;
  // The extra 3 bytes cover a partial group lost in the division: 10 characters give 9.
  std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
  int written = 0;
  int tail = 0;
  EVP_DecodeInit(ctx.get());
  // Update returns 0 once it meets the end of the data, so only a negative result is an error;
  // Final rejects an incomplete last group.
  if (EVP_DecodeUpdate(ctx.get(), out.data(), &written,
                       reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0 ||
      EVP_DecodeFinal(ctx.get(), out.data() + written, &tail) != 1)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(out.data()),
                     static_cast<size_t>(written + tail));
}

}  // namespace eng
