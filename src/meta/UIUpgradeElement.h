#pragma once

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "meta/Upgrade.h"
#include "monetization/WatchAdButton.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

class GunData;
class UIUpgrades;

// One upgrade row of the upgrades screen: a stat of the shown gun with its value now and after
// the next level, bought with cash or paid for by a rewarded advertisement. A row upgrades once:
// after that a tap, a second reward or a recheck changes nothing.
class UIUpgradeElement : public eng::Behaviour {
  ENG_OBJECT(UIUpgradeElement, eng::Behaviour)

 public:
  static constexpr const char* kPlacement = "ad_rewarded_upgrade";

  eng::Ref<eng::Image> bg;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Image> arrow;
  eng::Ref<eng::Image> fillCurrent;
  eng::Ref<eng::Image> fillUpgraded;
  eng::Ref<eng::Text> currentText;
  eng::Ref<eng::Text> upgradeText;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Button> button;
  // Shown on a cash row, and `ad` on an advertisement row.
  eng::Ref<eng::GameObject> price;
  eng::Ref<eng::GameObject> ad;
  eng::Ref<WatchAdButton> watchAd;
  eng::Ref<eng::GameObject> checkMark;
  // Hidden once upgraded.
  eng::Ref<eng::GameObject> upgrade;
  // Where the "not enough cash" label shows.
  eng::Ref<eng::RectTransform> notEnoughReference;

  Upgrade::Type GetUpgradeType() const { return _type; }
  int Price() const { return _price; }
  bool IsUpgraded() const { return _upgraded; }
  bool IsForAd() const { return _forAd; }

  void Set(UIUpgrades* upgrades, GunData* gun, Upgrade::Type type, bool forAd);
  // The cash row: the button buys at the price of `level`.
  void SetForBuy(int level);
  // The advertisement row.
  void SetWatchAd();
  // The bars and texts of the stat at `level` and after it.
  void SetUpgradedValue(Upgrade::Type type, const GunData& gun, int level);
  // The price of the gun's stat at `level`; none (logged "ERROR MISSING PRICE ") without one.
  std::optional<int> GetPrice(Upgrade::Type type, int level) const;
  // One level more, the value counting and the bar filling after `delay`.
  void Fill(float delay);
  // The advertisement button checks again (not on an upgraded row).
  void Recheck();

  // The cash row's button.
  void OnBuy();
  // The advertisement's result.
  void OnWatchedAd();
  void OnWatchAdFailed();

  // "DAMAGE", "ZOOM-IN SPEED", ... ; "UPGRADE" for any other value.
  static std::string GetUpgradeName(Upgrade::Type type);

  static void Reflect(eng::TypeBuilder<UIUpgradeElement>& t) {
    t.Field("bg", &UIUpgradeElement::bg)
        .Field("icon", &UIUpgradeElement::icon)
        .Field("arrow", &UIUpgradeElement::arrow)
        .Field("fillCurrent", &UIUpgradeElement::fillCurrent)
        .Field("fillUpgraded", &UIUpgradeElement::fillUpgraded)
        .Field("currentText", &UIUpgradeElement::currentText)
        .Field("upgradeText", &UIUpgradeElement::upgradeText)
        .Field("priceText", &UIUpgradeElement::priceText)
        .Field("button", &UIUpgradeElement::button)
        .Field("price", &UIUpgradeElement::price)
        .Field("ad", &UIUpgradeElement::ad)
        .Field("watchAd", &UIUpgradeElement::watchAd)
        .Field("checkMark", &UIUpgradeElement::checkMark)
        .Field("upgrade", &UIUpgradeElement::upgrade)
        .Field("notEnoughReference", &UIUpgradeElement::notEnoughReference);
  }

 private:
  // The display name and the value, as the row's current text shows them.
  std::string ValueText(int value) const;

  eng::Ref<UIUpgrades> _upgrades;
  GunData* _gun = nullptr;
  Upgrade::Type _type = Upgrade::Type::Invalid;
  int _price = 0;
  int _valueBeforeUpgrade = 0;
  bool _forAd = false;
  bool _upgraded = false;
};
