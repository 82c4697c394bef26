#pragma once

#include "core/ui/UIPanel.h"
#include "engine/Ref.h"
#include "ui/Text.h"

// The no-ads offer (UI::NoAdsOffer), a step of the lobby's pre-level popups: it shows the no-ads
// product at the store's price and closes once bought; a purchase that fails leaves it open.
// Showing it marks the offer as displayed (written with the next save).
class UINoAdsOffer : public UIPanel {
  ENG_OBJECT(UINoAdsOffer, UIPanel)

 public:
  eng::Ref<eng::Text> price;

  void Show() override;
  // The buy button.
  void OnBuy();
  void RefreshPurchase(bool success);

  static void Reflect(eng::TypeBuilder<UINoAdsOffer>& t) {
    t.Field("price", &UINoAdsOffer::price).Method("OnBuy", &UINoAdsOffer::OnBuy);
  }
};
