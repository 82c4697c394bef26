#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/RichText.h"
#include "ui/Text.h"

class UIGemShop;

// One pack button of the gem shop. Its product is its place among its siblings: in the gem panel
// the buttons sell gem packs 1 to 4, in the cash panel cash packs 1 to 4. It shows the store's
// price and the pack's amount, buys the product, and flies the bought currency into the bar.
class GemPurchaseButton : public eng::Behaviour {
  ENG_OBJECT(GemPurchaseButton, eng::Behaviour)

 public:
  enum class CurrencyType : int32_t { Gems = 0, Cash = 1 };

  CurrencyType currencyType = CurrencyType::Gems;
  eng::Ref<UIGemShop> gemShop;
  eng::Ref<eng::RectTransform> rt;
  // Over the button, clear unless it pulses.
  eng::Ref<eng::Image> lighten;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::RichText> amountText;
  eng::Ref<eng::Transform> _bg;
  // Pulse at the next SuggestedCheck.
  bool suggested = false;
  // The product identifier.
  std::string configString;
  // "gems" or "cash".
  std::string configKey;
  int amount = 0;

  // Chooses the product by the currency and the sibling index and shows its price and amount.
  void ButtonInit();
  // The button: buys the product; the pulse stops.
  void Purchase();
  // Stops the pulse; starts it, and clears the flag, when suggested.
  void SuggestedCheck();
  // On success, flies the bought currency from the button into the bar (the purchase itself
  // granted and saved it).
  void ConfirmPurchase(bool success, std::string_view key);

  static void Reflect(eng::TypeBuilder<GemPurchaseButton>& t) {
    t.Field("currencyType", &GemPurchaseButton::currencyType)
        .Field("lighten", &GemPurchaseButton::lighten)
        .Method("Purchase", &GemPurchaseButton::Purchase);
  }

 protected:
  void OnEnable() override;

 private:
  void StopPulse();
};
