#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Ed25519 signatures (OpenSSL). Keys travel as base64 of their DER form (public keys as
// SubjectPublicKeyInfo, private keys as PKCS#8), signatures as base64 of their 64 bytes. Signing
// is deterministic: the same key and message always give the same signature.
class Ed25519 {
 public:
  struct KeyPair {
    std::string privateKey;
    std::string publicKey;
  };

  // The key pair grown from `seed` (any text; its SHA-256 is the private key), so a run that
  // needs a key of its own gets the same one every time.
  static KeyPair FromSeed(std::string_view seed);
  // None when `privateKey` is not a readable Ed25519 private key.
  static std::optional<std::string> PublicKeyOf(std::string_view privateKey);
  // None when `privateKey` is not a readable Ed25519 private key.
  static std::optional<std::string> Sign(std::string_view privateKey, std::string_view message);
  // True only when `signature` is `publicKey`'s signature of `message`; false for anything that
  // cannot be read.
  static bool Verify(std::string_view publicKey, std::string_view message,
                     std::string_view signature);
};

}  // namespace eng
