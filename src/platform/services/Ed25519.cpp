/*
 * Converts keys and signatures between base64 text and OpenSSL objects around each operation, and
 * keeps no state between calls. The read helpers give an empty Key for text that does not decode
 * or that holds another kind of key, so callers need a single test before using it. The write
 * helpers give an empty string when encoding fails.
 */
#include "services/Ed25519.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <array>
#include <memory>

#include "services/Base64.h"

namespace eng {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

bool IsEd25519(const Key& key) {
  return key && EVP_PKEY_id(key.get()) == EVP_PKEY_ED25519;
}

Key ReadPrivate(std::string_view base64) {
  const std::optional<std::string> der = Base64::Decode(base64);
  if (!der) return Key(nullptr, &EVP_PKEY_free);
  // The d2i functions advance the pointer they are given, so a local one is passed and the decoded
  // buffer is left alone.
  const unsigned char* p = Bytes(*der);
  // The parser works out the key type from the DER, so an RSA key would parse too; the type check
  // below turns it away, and its object is freed on return.
  Key key(d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der->size())), &EVP_PKEY_free);
  return IsEd25519(key) ? std::move(key) : Key(nullptr, &EVP_PKEY_free);
}

Key ReadPublic(std::string_view base64) {
  const std::optional<std::string> der = Base64::Decode(base64);
  if (!der) return Key(nullptr, &EVP_PKEY_free);
  const unsigned char* p = Bytes(*der);
  Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())), &EVP_PKEY_free);
  return IsEd25519(key) ? std::move(key) : Key(nullptr, &EVP_PKEY_free);
}

std::string WritePublic(const Key& key) {
  // Given a null output pointer, OpenSSL allocates the buffer itself, and the caller has to free
  // it once the text is made.
  unsigned char* der = nullptr;
  const int n = i2d_PUBKEY(key.get(), &der);
  if (n <= 0) return {};
  std::string text = Base64::Encode(std::string_view(reinterpret_cast<char*>(der), n));
  OPENSSL_free(der);
  return text;
}

std::string WritePrivate(const Key& key) {
  unsigned char* der = nullptr;
  const int n = i2d_PrivateKey(key.get(), &der);
  if (n <= 0) return {};
  std::string text = Base64::Encode(std::string_view(reinterpret_cast<char*>(der), n));
  // This buffer held the private key, so it is wiped before it is freed.
  OPENSSL_clear_free(der, static_cast<size_t>(n));
  return text;
}

}  // namespace

Ed25519::KeyPair Ed25519::FromSeed(std::string_view seed) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(seed.data(), seed.size(), digest.data(), &length, EVP_sha256(), nullptr);
  // A SHA-256 digest is 32 bytes, the size of a raw Ed25519 private key, so only that much of the
  // larger array is read.
  const Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, digest.data(), 32),
                &EVP_PKEY_free);
  if (!key) return {};
  return KeyPair{WritePrivate(key), WritePublic(key)};
}

std::optional<std::string> Ed25519::PublicKeyOf(std::string_view privateKey) {
  const Key key = ReadPrivate(privateKey);
  if (!key) return std::nullopt;
  return WritePublic(key);
}

std::optional<std::string> Ed25519::Sign(std::string_view privateKey, std::string_view message) {
  const Key key = ReadPrivate(privateKey);
  if (!key) return std::nullopt;
  const DigestContext ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::array<unsigned char, 64> signature{};
  // Goes in as the room available and comes back as the number of bytes written.
  size_t length = signature.size();
  // Ed25519 hashes the message itself: no digest is named.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &length, Bytes(message), message.size()) != 1)
    return std::nullopt;
  return Base64::Encode(std::string_view(reinterpret_cast<const char*>(signature.data()), length));
}

bool Ed25519::Verify(std::string_view publicKey, std::string_view message,
                     std::string_view signature) {
  const Key key = ReadPublic(publicKey);
  const std::optional<std::string> bytes = Base64::Decode(signature);
  if (!key || !bytes || bytes->size() != 64) return false;
  const DigestContext ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // OpenSSL reports a mismatch as 0 and may report other errors as negative values; comparing with
  // 1 makes both false.
  return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(ctx.get(), Bytes(*bytes), bytes->size(), Bytes(message),
                          message.size()) == 1;
}

}  // namespace eng
