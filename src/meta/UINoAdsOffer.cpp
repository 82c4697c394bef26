/*
 * Shows the store's price for the no-ads product, starts its purchase and closes the panel when
 * the purchase succeeds.
 */
#include "meta/UINoAdsOffer.h"

#include "core/Var.h"
#include "engine/GameObject.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"

ENG_REGISTER(UINoAdsOffer)

void UINoAdsOffer::Show() {
  UIPanel::Show();
  if (Var::save) Var::save->player.no_ads_offer_displayed = true;
  const Purchaser* purchaser = Purchaser::Instance();
  if (eng::Text* text = price.Get(); text != nullptr && purchaser != nullptr)
    text->SetText(purchaser->GetPrice(Purchases::NO_ADS));
}

void UINoAdsOffer::OnBuy() {
  Purchaser* purchaser = Purchaser::Instance();
  if (purchaser == nullptr) return;
  // The answer comes through a callback, which reaches the panel through a Ref and does nothing
  // when that gives null.
  purchaser->BuyProduct(Purchases::NO_ADS, [self = eng::Ref<UINoAdsOffer>(this)](bool success) {
    if (UINoAdsOffer* offer = self.Get()) offer->RefreshPurchase(success);
  });
}

void UINoAdsOffer::RefreshPurchase(bool success) {
  // A late answer for an offer already closed must not run the chain's next step again.
  if (success && GetGameObject()->ActiveSelf()) Hide();
}
