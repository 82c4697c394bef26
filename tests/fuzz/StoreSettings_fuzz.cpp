// The store stand-in's settings file (--store-settings). Whatever it holds, the settings read are
// within their documented ranges.

#include <cmath>

#include "FuzzSupport.h"
#include "engine/ResetRegistry.h"
#include "services/AppStoreSettings.h"

namespace {

// The finite check turns away infinity, which the comparison alone would accept. Zero is a valid
// price, and there is no upper limit.
bool IsPrice(double price) {
  return std::isfinite(price) && price >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ResetRegistry::ResetAll();
  fuzz::Quiet();
  const std::filesystem::path file = fuzz::Scratch() / "store_settings.json";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  const eng::AppStoreSettings s = eng::AppStoreSettings::Load(file);
  for (const float seconds :
       {s.initialize.seconds, s.purchase.seconds, s.purchase.pending_seconds, s.restore.seconds}) {
    // The range is tested in the positive and then negated so that NaN is caught. Written as
    // "below 0 or above 3600", both comparisons would be false for NaN and it would pass.
    if (!(seconds >= 0 && seconds <= 3600)) fuzz::Broken("a time out of range");
  }
  // Shared by the general purchase outcome and the outcomes of single products, so a new outcome
  // is added once for both checks.
  const std::initializer_list<const char*> outcomes = {"purchased", "cancelled", "failed",
                                                       "pending"};
  if (!fuzz::OneOf(s.initialize.outcome, {"success", "failure", "hang"}) ||
      !fuzz::OneOf(s.initialize.failure_reason,
                   {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"}) ||
      !fuzz::OneOf(s.purchase.outcome, outcomes) ||
      !fuzz::OneOf(s.purchase.signature, {"valid", "forged", "none"}) ||
      !fuzz::OneOf(s.restore.outcome, {"success", "failure"}))
    fuzz::Broken("a word the stand-in does not know");
  if (!IsPrice(s.default_price)) fuzz::Broken("a default price that is no sum of money");
  for (const eng::AppStoreProductSettings& p : s.products) {
    if (!IsPrice(p.price)) fuzz::Broken("a price that is no sum of money");
    // A product may leave its outcome empty, unlike the general purchase outcome above, which must
    // be one of the words.
    if (!p.outcome.empty() && !fuzz::OneOf(p.outcome, outcomes)) fuzz::Broken("an unknown outcome");
  }
  return 0;
}
