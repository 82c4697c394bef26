/*
 * Decides whether a store receipt proves one given purchase. The outer JSON yields a payload
 * string and a signature; the payload is verified with the public key before it is parsed, then
 * the app, product and transaction inside it are compared with what the caller expects. The first
 * check that fails gives the result, so BadSignature says nothing about the fields behind it.
 */
#include "monetization/ReceiptValidator.h"

#include <optional>

#include "engine/Json.h"
#include "monetization/StoreKeys.h"
#include "services/Device.h"
#include "services/Ed25519.h"

namespace {

// The string at `key` of an object; none when absent or not a string.
std::optional<std::string> StringAt(const eng::Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

ReceiptValidator::Result ReceiptValidator::Validate(std::string_view receipt,
                                                    std::string_view productId,
                                                    std::string_view transactionId) {
  return Validate(receipt, productId, transactionId, store_keys::kPublicKey);
}

ReceiptValidator::Result ReceiptValidator::Validate(std::string_view receipt,
                                                    std::string_view productId,
                                                    std::string_view transactionId,
                                                    std::string_view publicKey) {
  const std::optional<eng::Json> outer = eng::ParseJson(receipt);
  if (!outer || !outer->is_object()) return Result::Unreadable;
  // The payload is a string holding JSON, not a nested object, because the signature covers its
  // exact bytes.
  const std::optional<std::string> payload = StringAt(*outer, "payload");
  const std::optional<std::string> signature = StringAt(*outer, "signature");
  if (!payload || !signature) return Result::Unreadable;
  // Only the signed bytes are believed; the receipt's outer fields are not.
  if (!eng::Ed25519::Verify(publicKey, *payload, *signature)) return Result::BadSignature;
  const std::optional<eng::Json> signedPurchase = eng::ParseJson(*payload);
  if (!signedPurchase || !signedPurchase->is_object()) return Result::Unreadable;
  // A missing or non-string field comes back as none, which equals no string, so it fails the
  // comparison instead of passing as empty text.
  if (StringAt(*signedPurchase, "app") != eng::Device::ApplicationIdentifier())
    return Result::WrongApp;
  if (StringAt(*signedPurchase, "product_id") != productId) return Result::WrongProduct;
  // An empty transaction id is refused outright; otherwise a payload whose own id is empty would
  // match it.
  if (transactionId.empty() || StringAt(*signedPurchase, "transaction_id") != transactionId)
    return Result::WrongTransaction;
  return Result::Valid;
}

const char* ReceiptValidator::Describe(Result result) {
  switch (result) {
    case Result::Valid:
      return "valid";
    case Result::Unreadable:
      return "not a readable receipt";
    case Result::BadSignature:
      return "not signed by the store";
    case Result::WrongApp:
      return "signed for another app";
    case Result::WrongProduct:
      return "signed for another product";
    case Result::WrongTransaction:
      return "signed for another transaction";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}
