/*
 * Puts the no-ads product and the gem and cash packs on the purchaser and supplies the functions
 * that deliver them. Setup hands over each product with its grant bound in, then starts the store.
 * The purchaser runs that grant later and learns from its bool whether the player got anything.
 */
#include "monetization/PurchasesController.h"

#include <string>

#include "core/Var.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"
#include "monetization/TelvKit.h"

using namespace eng;

namespace {

const bool kPurchasesControllerReset = (ResetRegistry::Add(&PurchasesController::Reset), true);

constexpr const char* kNoAdsPrefsKey = "PURCHASES_NO_ADS_PURCHASED";

// The lambda keeps only the pointer: the identifiers are string constants that live as long as the
// program, so the grant may run long after Setup.
Purchaser::ProductData Pack(const char* id, const char* price) {
  return {AppStoreProductType::Consumable,
          [id] { return PurchasesController::OnConsumablePurchased(id); }, price};
}

}  // namespace

void PurchasesController::Setup() {
  if (initialized) return;
  Purchaser* purchaser = Purchaser::Instance();
  // The flag is still false here, so a later call tries again.
  if (purchaser == nullptr) return;
  initialized = true;
  purchaser->AddProduct(Purchases::NO_ADS, {AppStoreProductType::NonConsumable,
                                            &PurchasesController::OnPurchaseNoAds, "$2.99"});
  purchaser->AddProduct(Purchases::GEMS_1, Pack(Purchases::GEMS_1, "$4.99"));
  purchaser->AddProduct(Purchases::GEMS_2, Pack(Purchases::GEMS_2, "$19.99"));
  purchaser->AddProduct(Purchases::GEMS_3, Pack(Purchases::GEMS_3, "$54.99"));
  purchaser->AddProduct(Purchases::GEMS_4, Pack(Purchases::GEMS_4, "$109.99"));
  purchaser->AddProduct(Purchases::CASH_1, Pack(Purchases::CASH_1, "$0.99"));
  purchaser->AddProduct(Purchases::CASH_2, Pack(Purchases::CASH_2, "$3.99"));
  purchaser->AddProduct(Purchases::CASH_3, Pack(Purchases::CASH_3, "$14.99"));
  purchaser->AddProduct(Purchases::CASH_4, Pack(Purchases::CASH_4, "$34.99"));
  // Comes last because it registers the products added before it.
  purchaser->Initialize();
}

bool PurchasesController::OnPurchaseNoAds() {
  // The SDK's "premium_enabled" tells of one purchase, not of every restore.
  if (!TelvKit::isPremium()) TelvKit::enablePremium();
  // Needed besides enablePremium, which hides the banner too but is skipped for a player who is
  // already premium.
  TelvKit::hideBanner();
  Prefs::SetInt(kNoAdsPrefsKey, 1);
  Log::Info("[P] OnPurchaseNoAds PP({})", Prefs::GetInt(kNoAdsPrefsKey, 0));
  return true;
}

bool PurchasesController::OnConsumablePurchased(std::string_view id) {
  if (!Var::save) return false;
  std::string key;
  const int amount = Var::GetCurrencyAmount(id, key);
  // Refused before the save is touched, so a grant of nothing is not reported as delivered.
  if (amount <= 0) return false;
  if (key == "gems") {
    Var::save->AddGems(amount);
    return true;
  }
  if (key == "cash") {
    Var::save->AddCash(amount);
    return true;
  }
  return false;
}

void PurchasesController::Reset() {
  initialized = false;
}
