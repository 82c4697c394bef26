/*
 * Builds the signed receipt text for a purchase and derives the public key that checks it, both
 * from the same signing key.
 */
#include "services/AppStoreReceipt.h"

#include <optional>

#include "engine/Json.h"
#include "services/AppStoreKeys.h"
#include "services/Ed25519.h"

namespace eng {

std::string AppStoreReceipt::PublicKey() {
  return Ed25519::PublicKeyOf(app_store_keys::kSigningKey).value_or("");
}

std::string AppStoreReceipt::Make(std::string_view app, std::string_view productId,
                                  std::string_view transactionId, Signature signature) {
  // Dumped once, so the text that is signed is the text that is embedded. The replace handler
  // substitutes invalid UTF-8 instead of throwing.
  const std::string payload = Json{{"app", std::string(app)},
                                   {"product_id", std::string(productId)},
                                   {"transaction_id", std::string(transactionId)}}
                                  .dump(-1, ' ', false, Json::error_handler_t::replace);
  std::optional<std::string> signed_;
  switch (signature) {
    case Signature::Valid:
      signed_ = Ed25519::Sign(app_store_keys::kSigningKey, payload);
      break;
    case Signature::Forged:
      // Still a real signature over this payload, so only checking it against the store's key
      // tells it apart.
      signed_ = Ed25519::Sign(Ed25519::FromSeed("not the store's key").privateKey, payload);
      break;
    case Signature::None:
      break;
  }
  // An absent signature, whether not asked for or not produced, becomes an empty string.
  return Json{{"store", kStoreName},
              {"transaction_id", std::string(transactionId)},
              {"payload", payload},
              {"signature", signed_.value_or("")}}
      .dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
