/*
 * Sells a skin for gems. Init reads the price once, and OnBuySkin compares and charges that same
 * stored value, so the label and the charge agree. A purchase ends in OnSkinUnlocked, which
 * removes the button and closes the popup.
 */
#include "meta/UIEpicSkinUnlocked.h"

#include <string>

#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveCounter.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "meta/UIGemShop.h"
#include "monetization/TelvKit.h"

ENG_REGISTER(UIEpicSkinUnlocked)

using namespace eng;
using Types = UICurrencies::Types;

void UIEpicSkinUnlocked::Init() {
  _price = TelvKit::gameConfig().epic_skins_price;
  if (Text* text = price.Get()) text->SetText(std::to_string(_price));
  if (GameObject* button = buyBtn.Get()) button->SetActive(true);
  Sounds::Play(&Sounds::newSkinPopup);
  InitDefault();
  if (UICurrencies* currencies = The::Currency.Get())
    currencies->ActivateCurrencies({Types::Cash, Types::Gems});
  if (UIController* ui = The::UI.Get())
    ui->BringHeaderInFrontOf(Headers::Currency, *GetTransform());
  SaveCounter::Add(SavedIndex(), 1);
}

void UIEpicSkinUnlocked::OnBuySkin() {
  // A further tap after the skin is gained must not charge again.
  if (Gained()) return;
  const int gems = Var::save->gems;
  // A balance equal to the price is enough. With a price of 500 and 320 gems, the shop is asked
  // for the missing 180 and nothing is charged here.
  if (gems < _price) {
    if (UIGemShop* shop = The::Shop.Get())
      shop->ShowItems(UIGemShop::ShopOptions::Gems, _price - gems, false);
    return;
  }
  Var::save->AddGems(-_price);
  if (UICurrencies* currencies = The::Currency.Get()) {
    if (UICurrency* counter = currencies->GetCurrency(Types::Gems))
      counter->UpdateCurrency(1, 0.2f);
  }
  OnSkinUnlocked();
}

void UIEpicSkinUnlocked::OnSkinUnlocked() {
  if (GameObject* button = buyBtn.Get()) button->SetActive(false);
  UnlockAndHide();
}
