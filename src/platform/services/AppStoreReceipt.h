#pragma once

#include <string>
#include <string_view>

namespace eng {

// The receipts the store stand-in hands over with every purchase, signed as a phone store signs
// them. A receipt is a JSON object:
//   {"store": "StandInStore", "transaction_id": "ST-000001",
//    "payload": "{\"app\":\"com.tallowmark.game\",\"product_id\":\"harlow.sniper.gems1\",
//                 \"transaction_id\":\"ST-000001\"}",
//    "signature": "<base64 of the Ed25519 signature of the payload's bytes>"}
// The payload is JSON kept as text, so the signed bytes travel exactly as they were signed. The
// app checks the signature with the store's public key (a build setting) and then reads the
// payload: the purchase is genuine only for its own app, product and transaction.
class AppStoreReceipt {
 public:
  enum class Signature { Valid, Forged, None };

  static constexpr const char* kStoreName = "StandInStore";

  // The receipt-checking key the store's console shows for the app: the public half of the key it
  // signs with; empty when the build gave it none.
  static std::string PublicKey();

  // The receipt of `transactionId` buying `productId` for the app `app`: signed with the store's
  // key (Valid), with a key that is not the store's (Forged), or with an empty signature (None).
  static std::string Make(std::string_view app, std::string_view productId,
                          std::string_view transactionId, Signature signature);
};

}  // namespace eng
