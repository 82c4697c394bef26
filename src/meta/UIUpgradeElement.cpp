/*
 * Shows one stat of a gun with its current and next value, and raises it by one level for cash or
 * for a watched advertisement. Set stores the gun and the stat, then prepares the row as a cash
 * row or an advertisement row and fills its bars and texts. Both ways of paying meet in Fill,
 * which raises the level in the save at once and animates the change. The owning screen is told
 * afterwards, to save a purchase or to recheck the advertisement rows.
 */
#include "meta/UIUpgradeElement.h"

#include <cmath>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/util/Utilities.h"
#include "meta/UIGemShop.h"
#include "meta/UIUpgrades.h"
#include "monetization/WatchAdButton.h"
#include "player/GunData.h"
#include "tween/Tweens.h"
#include "tween/UITweens.h"

ENG_REGISTER(UIUpgradeElement)

using namespace eng;

namespace {

constexpr float kBarFillSeconds = 0.5f;
constexpr float kAdFillDelay = 0.75f;

// A stat without a limit has a top of 0 and gets an empty bar instead of a division by zero.
float Share(float value, float top) {
  return top > 0 ? value / top : 0.0f;
}

// The arsenal level of the gun's attachment for the stat (-1 when it owns none).
int AttachmentLevel(const GunData& gun, Upgrade::Type type) {
  return Var::save->arsenal.GetAttachmentLevel(Var::GetAttachmentIdFromUpgrade(gun.type, type));
}

}  // namespace

std::string UIUpgradeElement::GetUpgradeName(Upgrade::Type type) {
  return std::string(Upgrade::GetDisplayName(type));
}

std::string UIUpgradeElement::ValueText(int value) const {
  return GetUpgradeName(_type) + " <color=#E7CA4A>" + std::to_string(value) + "</color>";
}

// Both upgrades and gun must be non-null, as they are dereferenced here. The gun pointer is kept
// without ownership, so the gun data must outlive the row. The fields are stored first because
// SetForBuy reads _gun and _type for the price.
void UIUpgradeElement::Set(UIUpgrades* upgrades, GunData* gun, Upgrade::Type type, bool forAd) {
  _upgrades = upgrades;
  _gun = gun;
  _type = type;
  _forAd = forAd;
  _upgraded = false;
  const int level = AttachmentLevel(*gun, type);
  if (forAd) {
    SetWatchAd();
  } else {
    SetForBuy(level);
  }
  if (Image* image = icon.Get()) {
    if (const GameResources* resources = The::Resources.Get()) {
      AssetRef<Sprite> sprite;
      if (resources->upgradeIcons.TryGetValue(type, sprite)) image->SetSprite(sprite.Get());
    }
  }
  SetUpgradedValue(type, *gun, level);
  if (Image* image = bg.Get()) {
    UIUpgrades::Visuals colours;
    if (upgrades->visuals.TryGetValue(gun->category, colours)) image->SetColor(colours.element);
  }
}

void UIUpgradeElement::SetWatchAd() {
  Utilities::SetActive(price, false);
  Utilities::SetActive(ad, true);
  if (Button* b = button.Get()) b->OnClick().RemoveAllListeners();
  if (WatchAdButton* adButton = watchAd.Get()) {
    const Ref<UIUpgradeElement> self(this);
    adButton->Setup(
        kPlacement,
        [self] {
          if (self) self->OnWatchedAd();
        },
        [self] {
          if (self) self->OnWatchAdFailed();
        },
        WatchAdButton::kRecheckSeconds);
  }
}

void UIUpgradeElement::SetForBuy(int level) {
  Utilities::SetActive(price, true);
  Utilities::SetActive(ad, false);
  if (Button* b = button.Get()) {
    // Clearing first keeps a row that is set again from calling OnBuy twice for one tap.
    b->OnClick().RemoveAllListeners();
    b->OnClick().AddListener(this, [this] { OnBuy(); });
  }
  // A missing price turns into 0 and would sell for nothing; UIUpgrades::SelectUpgrades prevents
  // that by leaving unpriced stats out of the cash row.
  _price = GetPrice(_type, level).value_or(0);
  if (Text* text = priceText.Get()) text->SetText(std::to_string(_price));
}

std::optional<int> UIUpgradeElement::GetPrice(Upgrade::Type type, int level) const {
  return UIUpgrades::GetUpgradePrice(_gun != nullptr ? _gun->type : Gun::Type::None, type, level);
}

// Both bars are shares of the stat's limit, brought to the displayed scale by TranslateBack. With
// a value of 40, an increase of 10 and a top of 80, the bars stand at 0.5 and 0.625, and the texts
// show 40 and 10: the second text is the gain, not the sum.
void UIUpgradeElement::SetUpgradedValue(Upgrade::Type type, const GunData& gun, int level) {
  const int before = gun.GetUpgradeUIValue(type, level);
  const int increase = gun.GetUpgradeIncrease(type, level);
  const UpgradeLimits* limits = Var::GetUpgradeLimit(type);
  const float top = limits != nullptr
                        ? static_cast<float>(GunData::TranslateBack(type, limits->max, *limits))
                        : 0;
  // Kept as the number from which Fill starts counting.
  _valueBeforeUpgrade = before;
  if (Image* fill = fillCurrent.Get()) fill->SetFillAmount(Share(static_cast<float>(before), top));
  if (Image* fill = fillUpgraded.Get())
    fill->SetFillAmount(Share(static_cast<float>(before + increase), top));
  if (Text* text = currentText.Get()) text->SetText(ValueText(before));
  if (Text* text = upgradeText.Get()) text->SetText(std::to_string(increase));
}

void UIUpgradeElement::OnBuy() {
  if (_upgraded || _forAd || _gun == nullptr) return;
  const int cash = Var::save->cash;
  if (cash < _price) {
    if (UIUpgrades* screen = _upgrades.Get()) {
      if (const RectTransform* at = notEnoughReference.Get())
        screen->ShowNotEnough(at->GetTransform()->Position());
    }
    if (UIGemShop* shop = The::Shop.Get())
      shop->ShowItems(UIGemShop::ShopOptions::Cash, _price - cash, false);
    return;
  }
  // The cash is taken and the level raised before OnBought saves, so one save holds both.
  Var::save->AddCash(-_price);
  Fill(0);
  if (UIUpgrades* screen = _upgrades.Get()) screen->OnBought(_type);
}

void UIUpgradeElement::Fill(float delay) {
  if (_upgraded || _gun == nullptr) return;
  // Set before anything else changes, so a second tap or reward cannot raise the level again.
  _upgraded = true;
  Var::save->arsenal.UpgradeAttachment(Var::GetAttachmentIdFromUpgrade(_gun->type, _type), 1);
  // Read after the upgrade, so this is the new value. The delay holds back just the animation; the
  // level is already raised.
  const int after = _gun->GetUpgradeUIValue(_type, AttachmentLevel(*_gun, _type));
  if (Text* text = currentText.Get()) {
    const Ref<UIUpgradeElement> self(this);
    // The counted number lives on the heap because both tween callbacks use it after this method
    // has returned. Rounding down shows 42 at 42.7, so the final value appears when the count
    // really gets there.
    auto shown = std::make_shared<float>(static_cast<float>(_valueBeforeUpgrade));
    Tweens::To([shown] { return *shown; },
               [self, shown](float v) {
                 *shown = v;
                 if (!self) return;
                 if (Text* t = self->currentText.Get())
                   t->SetText(self->ValueText(static_cast<int>(std::floor(v))));
                 Sounds::Play(&Sounds::upgradeCounter);
               },
               static_cast<float>(after), kBarFillSeconds)
        .SetDelay(delay)
        .SetTarget(text);
  }
  if (Image* fill = fillCurrent.Get()) {
    // The upgraded bar already stands at the share of the new value, so the current bar grows to
    // meet it.
    const float to = fillUpgraded ? fillUpgraded->FillAmount() : fill->FillAmount();
    UITweens::Fill(*fill, to, kBarFillSeconds).SetDelay(delay).OnStart([] {
      Sounds::Play(&Sounds::onUpgrade);
    });
  }
  if (Button* b = button.Get()) b->GetGameObject()->SetActive(false);
  Utilities::SetActive(checkMark, true);
  Utilities::SetActive(upgrade, false);
}

void UIUpgradeElement::OnWatchedAd() {
  // The row counts as upgraded from here on, so the recheck that follows passes over it.
  Fill(kAdFillDelay);
  if (UIUpgrades* screen = _upgrades.Get()) screen->OnAdWatched();
}

void UIUpgradeElement::OnWatchAdFailed() {
  // No level is gained, and this row is rechecked with the others so that it can be tried again.
  if (UIUpgrades* screen = _upgrades.Get()) screen->OnAdWatched();
}

void UIUpgradeElement::Recheck() {
  if (!_forAd || _upgraded) return;
  if (WatchAdButton* adButton = watchAd.Get()) adButton->Recheck(WatchAdButton::kRecheckSeconds);
}
