#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game's check of a store receipt before it grants anything: the receipt's payload must carry
// the store's signature, made with the key whose public half is the build's store key (a build
// setting, like the publisher keys), and name this app, the product bought and the transaction
// the store reported. Nothing here logs or keeps the receipt's text.
class ReceiptValidator {
 public:
  enum class Result : int32_t {
    Valid = 0,
    // Not a receipt: not JSON, or without a payload and a signature.
    Unreadable = 1,
    // The payload was not signed with the store's key (forged, altered or unsigned).
    BadSignature = 2,
    // Signed, but for another app, another product or another transaction.
    WrongApp = 3,
    WrongProduct = 4,
    WrongTransaction = 5,
  };

  // Checks `receipt` for a purchase of `productId` in the transaction `transactionId` with the
  // build's store key.
  static Result Validate(std::string_view receipt, std::string_view productId,
                         std::string_view transactionId);
  // The same with another public key (base64 of its DER form).
  static Result Validate(std::string_view receipt, std::string_view productId,
                         std::string_view transactionId, std::string_view publicKey);

  // A short text for the log.
  static const char* Describe(Result result);
};
