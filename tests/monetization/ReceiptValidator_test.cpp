/*
 * Checks which Result ReceiptValidator::Validate gives for a receipt, an expected product and an
 * expected transaction. Receipts are built by AppStoreReceipt::Make with a chosen kind of
 * signature, and Altered() edits a finished one without signing it again. The table pairs such
 * receipts, and some malformed texts, with the purchase they are checked against.
 */
#include "monetization/ReceiptValidator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"
#include "services/AppStoreReceipt.h"
#include "services/Device.h"
#include "services/Ed25519.h"
#include "support/EngineTest.h"

namespace {

using eng::AppStoreReceipt;
using eng::Json;
using Result = ReceiptValidator::Result;

constexpr const char* kGems = "harlow.sniper.gems1";
constexpr const char* kTransaction = "ST-000001";

class ReceiptValidatorTest : public test::EngineTest {
 protected:
  // The defaults describe the purchase that must pass: this application, kGems and a valid
  // signature. The transaction is fixed to kTransaction, so a mismatch is made through the
  // argument of Validate instead.
  static std::string Receipt(
      const std::string& app = eng::Device::ApplicationIdentifier(), const char* product = kGems,
      AppStoreReceipt::Signature signature = AppStoreReceipt::Signature::Valid) {
    return AppStoreReceipt::Make(app, product, kTransaction, signature);
  }

  // The receipt with its payload replaced, keeping the old signature.
  static std::string Altered(const std::string& receipt, const std::string& from,
                             const std::string& to) {
    // The payload is JSON text held as a string inside the receipt, so the replacement works on
    // its raw characters. `from` has to occur in it, because replace() throws when find() returns
    // npos.
    Json json = Json::parse(receipt);
    std::string payload = json["payload"];
    payload.replace(payload.find(from), from.size(), to);
    json["payload"] = payload;
    return json.dump();
  }
};

TEST_F(ReceiptValidatorTest, TheBuildsKeyChecksWhatTheStoreSigns) {
  // The dummy build settings are one key pair: the stand-in's receipts pass the game's check.
  EXPECT_EQ(ReceiptValidator::Validate(Receipt(), kGems, kTransaction), Result::Valid);
}

TEST_F(ReceiptValidatorTest, OnlyTheStoresSignatureOverThisPurchaseIsValid) {
  const std::string valid = Receipt();
  struct Case {
    const char* name;
    std::string receipt;
    std::string product;
    std::string transaction;
    Result result;
  };
  // The altered row asks for gems4, the product its edited payload now names, so comparing
  // products would not refuse it and the signature has to. A signature field that is missing or
  // not text makes the receipt Unreadable, while a receipt made with Signature::None gives
  // BadSignature.
  const Case cases[] = {
      {"forged",
       Receipt(eng::Device::ApplicationIdentifier(), kGems, AppStoreReceipt::Signature::Forged),
       kGems, kTransaction, Result::BadSignature},
      {"unsigned",
       Receipt(eng::Device::ApplicationIdentifier(), kGems, AppStoreReceipt::Signature::None),
       kGems, kTransaction, Result::BadSignature},
      {"altered product", Altered(valid, "gems1", "gems4"), "harlow.sniper.gems4", kTransaction,
       Result::BadSignature},
      {"another product", valid, "harlow.sniper.gems4", kTransaction, Result::WrongProduct},
      {"another transaction", valid, kGems, "ST-000002", Result::WrongTransaction},
      {"no transaction", valid, kGems, "", Result::WrongTransaction},
      {"another app", Receipt("com.other.game"), kGems, kTransaction, Result::WrongApp},
      {"not JSON", "{receipt", kGems, kTransaction, Result::Unreadable},
      {"no signature", R"({"payload": "{}"})", kGems, kTransaction, Result::Unreadable},
      {"signature not text", R"({"payload": "{}", "signature": 5})", kGems, kTransaction,
       Result::Unreadable},
      {"empty", "", kGems, kTransaction, Result::Unreadable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReceiptValidator::Validate(c.receipt, c.product, c.transaction), c.result) << c.name;
  // Another key refuses the store's own receipt.
  EXPECT_EQ(ReceiptValidator::Validate(valid, kGems, kTransaction,
                                       eng::Ed25519::FromSeed("other").publicKey),
            Result::BadSignature);
}

}  // namespace
