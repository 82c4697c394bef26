// A store receipt, as a purchase delivers it. Whatever it holds, the check never fails open: it
// answers valid only for a payload signed by the store that names this app, the product bought
// and the transaction reported.

#include "FuzzSupport.h"
#include "engine/Json.h"
#include "engine/ResetRegistry.h"
#include "monetization/ReceiptValidator.h"
#include "services/AppStoreReceipt.h"
#include "services/Device.h"
#include "services/Ed25519.h"

namespace {

constexpr const char* kProduct = "harlow.sniper.gems1";
constexpr const char* kTransaction = "ST-000001";

std::string StringAt(const eng::Json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ResetRegistry::ResetAll();
  fuzz::Quiet();
  const std::string_view receipt = fuzz::Text(data, size);
  if (ReceiptValidator::Validate(receipt, kProduct, kTransaction) !=
      ReceiptValidator::Result::Valid)
    return 0;
  const std::optional<eng::Json> outer = eng::ParseJson(receipt);
  if (!outer || !outer->is_object()) fuzz::Broken("valid without being a JSON object");
  const std::string payload = StringAt(*outer, "payload");
  if (!eng::Ed25519::Verify(eng::AppStoreReceipt::PublicKey(), payload,
                            StringAt(*outer, "signature")))
    fuzz::Broken("valid without the store's signature");
  const std::optional<eng::Json> signedPurchase = eng::ParseJson(payload);
  if (!signedPurchase || StringAt(*signedPurchase, "app") != eng::Device::ApplicationIdentifier() ||
      StringAt(*signedPurchase, "product_id") != kProduct ||
      StringAt(*signedPurchase, "transaction_id") != kTransaction)
    fuzz::Broken("valid for another app, product or transaction");
  return 0;
}
