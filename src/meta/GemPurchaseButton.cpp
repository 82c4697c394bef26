/*
 * Turns a button's place in its panel into a store product, shows the price and amount, and runs
 * the purchase. Enabling finds the child labels and then calls ButtonInit, which sets the product
 * identifier and amount that Purchase and ConfirmPurchase read later. The pulse is a pair of
 * endless tweens on the background and the light, so stopping it means killing them by target and
 * putting the resting look back.
 */
#include "meta/GemPurchaseButton.h"

#include <array>

#include "core/The.h"
#include "core/Var.h"
#include "core/ui/FlyingCurrency.h"
#include "core/util/MiscExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "math/Color.h"
#include "meta/UIGemShop.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"
#include "tween/ColorTweens.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(GemPurchaseButton)

using namespace eng;

namespace {

constexpr std::array<const char*, 4> kGemPacks = {Purchases::GEMS_1, Purchases::GEMS_2,
                                                  Purchases::GEMS_3, Purchases::GEMS_4};
constexpr std::array<const char*, 4> kCashPacks = {Purchases::CASH_1, Purchases::CASH_2,
                                                   Purchases::CASH_3, Purchases::CASH_4};
constexpr float kPulseSeconds = 0.35f;
constexpr float kPulseScale = 1.015f;
constexpr float kPulseLight = 0.4f;

}  // namespace

void GemPurchaseButton::OnEnable() {
  gemShop = The::Shop;
  Transform* self = GetTransform();
  _bg = self->GetChild(0);
  rt = GetComponent<RectTransform>();
  const Transform* price = self->Find("Bg/Price");
  priceText = price != nullptr ? price->GetComponent<Text>() : nullptr;
  const Transform* amountObject = self->Find("Bg/Amount");
  amountText = amountObject != nullptr ? amountObject->GetComponent<RichText>() : nullptr;
  ButtonInit();
}

void GemPurchaseButton::ButtonInit() {
  const int index = GetTransform()->GetSiblingIndex();
  const auto& packs = currencyType == CurrencyType::Cash ? kCashPacks : kGemPacks;
  if (index < 0 || index >= static_cast<int>(packs.size())) {
    Log::Error("Gem shop button \"{}\" is pack {} of its panel; a panel sells four", Name(),
               index + 1);
    // An empty identifier is what makes Purchase skip the store.
    configString.clear();
    return;
  }
  configString = packs[static_cast<size_t>(index)];
  if (Text* price = priceText.Get()) {
    const Purchaser* purchaser = Purchaser::Instance();
    price->SetText(purchaser != nullptr ? purchaser->GetPrice(configString) : std::string());
  }
  amount = Var::GetCurrencyAmount(configString, configKey);
  if (RichText* text = amountText.Get())
    text->SetText("+" + MiscExtensions::KiloFormat(amount, "0.##"));
}

void GemPurchaseButton::Purchase() {
  Purchaser* purchaser = Purchaser::Instance();
  if (purchaser != nullptr && !configString.empty()) {
    // The store may answer after the button is gone, so the callback holds a Ref and tests it. The
    // key is copied at the tap, so a later ButtonInit cannot change what this purchase shows.
    purchaser->BuyProduct(configString,
                          [self = Ref<GemPurchaseButton>(this), key = configKey](bool success) {
                            if (self) self->ConfirmPurchase(success, key);
                          });
  }
  StopPulse();
}

void GemPurchaseButton::StopPulse() {
  if (Transform* bg = _bg.Get()) {
    Tweens::KillTarget(bg);
    bg->SetLocalScale(Vector3::one());
  }
  if (Image* light = lighten.Get()) {
    Tweens::KillTarget(light);
    light->SetColor(Color(1, 1, 1, 0));
  }
}

void GemPurchaseButton::SuggestedCheck() {
  Transform* bg = _bg.Get();
  if (bg == nullptr) return;
  // Killing the old pulse first keeps a repeated call from stacking tweens, and the new one starts
  // from scale 1 and a clear light.
  StopPulse();
  if (!suggested) return;
  // Interface time: the pulse goes on while the game is stopped behind the shop.
  TransformTweens::Scale(*bg, kPulseScale, kPulseSeconds)
      .SetLoops(-1, LoopType::Yoyo)
      .SetUnscaled();
  if (Image* light = lighten.Get())
    ColorTweens::To(*light, Color(1, 1, 1, kPulseLight), kPulseSeconds)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaled();
  // One suggestion gives one pulse: the next call without a new one stops it.
  suggested = false;
}

void GemPurchaseButton::ConfirmPurchase(bool success, std::string_view key) {
  if (!success) return;
  // Later packs fly more icons: 35 for the first place, 140 for the fourth. Gems fly a quarter of
  // that, rounded down, so 8 and 35.
  const int flock = GetTransform()->GetSiblingIndex() * 35 + 35;
  UICurrencies::Types currency;
  int icons = 0;
  if (key == "gems") {
    currency = UICurrencies::Types::Gems;
    icons = flock / 4;
  } else if (key == "cash") {
    currency = UICurrencies::Types::Cash;
    icons = flock;
  } else {
    return;
  }
  if (const RectTransform* rect = rt.Get())
    FlyingCurrency::Spawn(currency, amount, *rect, icons, 10, 1, false, 1, "TopUI", nullptr,
                          nullptr);
}
