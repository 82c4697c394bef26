/*
 * Checks the signing and Base64 helpers on plain strings, without an engine. Keys and signatures
 * travel as text, so unreadable input is an expected case: Sign and Decode answer it with an empty
 * optional, and Verify with false.
 */
#include "services/Ed25519.h"

#include <gtest/gtest.h>

#include "services/Base64.h"

namespace eng {
namespace {

TEST(Ed25519Test, SignsDeterministicallyAndVerifiesOnlyTheSignedMessageWithItsKey) {
  const Ed25519::KeyPair a = Ed25519::FromSeed("a");
  const Ed25519::KeyPair b = Ed25519::FromSeed("b");
  // The same seed has to give the same key pair, and the public half can be worked out again from
  // the private one.
  EXPECT_EQ(Ed25519::FromSeed("a").publicKey, a.publicKey);
  EXPECT_EQ(Ed25519::PublicKeyOf(a.privateKey), a.publicKey);
  const std::optional<std::string> signature = Ed25519::Sign(a.privateKey, "message");
  ASSERT_TRUE(signature.has_value());
  EXPECT_EQ(Ed25519::Sign(a.privateKey, "message"), signature);
  EXPECT_TRUE(Ed25519::Verify(a.publicKey, "message", *signature));
  EXPECT_FALSE(Ed25519::Verify(b.publicKey, "message", *signature));
  EXPECT_FALSE(Ed25519::Verify(a.publicKey, "messagE", *signature));
  // What cannot be read never verifies and never signs.
  for (const char* junk : {"", "!!!", "AAAA", "bWVzc2FnZQ=="}) {
    // The junk includes text that is not Base64 as well as readable Base64 far too short for a key
    // or a signature.
    EXPECT_FALSE(Ed25519::Verify(junk, "message", *signature)) << junk;
    EXPECT_FALSE(Ed25519::Verify(a.publicKey, "message", junk)) << junk;
    EXPECT_FALSE(Ed25519::Sign(junk, "message").has_value()) << junk;
  }
  // A public key is no private key, nor the other way round.
  EXPECT_FALSE(Ed25519::Sign(a.publicKey, "message").has_value());
  EXPECT_FALSE(Ed25519::Verify(a.privateKey, "message", *signature));
}

TEST(Base64Test, RoundTripsBytesAndRefusesWhatIsNotBase64) {
  // Lengths of zero to three bytes cover each padding case. The last string is given its length
  // because it starts with a zero byte, which would otherwise end it.
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                   std::string("abc"), std::string("\0\xff\x10", 3)})
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
  EXPECT_EQ(Base64::Encode("abc"), "YWJj");
  EXPECT_FALSE(Base64::Decode("Y*Jj").has_value());
  // Three characters are not a full group of four, and missing padding is not filled in.
  EXPECT_FALSE(Base64::Decode("YWJ").has_value());
}

}  // namespace
}  // namespace eng
