#pragma once

#include <optional>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/ui/UIPanel.h"
#include "engine/AssetRef.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SerializableMap.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "math/Vector3.h"
#include "meta/AttachmentsData.h"
#include "meta/PurchasesConfig.h"
#include "meta/UICashOffer.h"
#include "meta/Upgrade.h"
#include "player/Gun.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

class GunData;
struct GunSave;

// The upgrades screen (UI::Upgrades), shown after some won levels. It shows one gun, chosen by the
// remote category order in turn per visit, with at most one upgrade row bought with cash and two
// paid for by a rewarded advertisement (UIUpgradeElement), the super upgrade (the next attachment
// purchase of the gun's order in the price table), and on some visits the cash offer. The exit
// button appears after a delay; leaving asks for an interstitial and reloads the scene. A visit
// with nothing to offer leaves at once.
//
// It also owns the price table in force: the remote "upgrades_prices" when it can be read and
// holds no negative price, else the game's own table; built on the first visit of the process.
// A stat or an attachment without a price in that table is not offered.
class UIUpgrades : public UIPanel {
  ENG_OBJECT(UIUpgrades, UIPanel)

 public:
  static constexpr const char* kInterstitial = "ad_interstitial_after_upgrade";
  static constexpr const char* kCategoryFallback = "1,1";
  static constexpr const char* kBuyableFallback = "1,3";
  static constexpr const char* kWatchAdFallback = "4,5,2";
  static constexpr size_t kAdRows = 2;

  // The colours of one gun category.
  struct Visuals {
    eng::Color bgDark;
    eng::Color bgGlow;
    eng::Color element;

    static void Reflect(eng::TypeBuilder<Visuals>& t) {
      t.Field("bgDark", &Visuals::bgDark)
          .Field("bgGlow", &Visuals::bgGlow)
          .Field("element", &Visuals::element);
    }
  };
  using VisualMap = eng::SerializableMap<Gun::Category, Visuals>;

  eng::Ref<eng::Transform> weaponSpot;
  eng::AssetRef<eng::Template> elementPrefab;
  eng::Ref<eng::Transform> list;
  eng::Ref<eng::GameObject> exit;
  // The floating "not enough cash" label.
  eng::Ref<eng::RectTransform> notEnough;
  eng::Ref<UICashOffer> offer;
  eng::Ref<eng::Image> bg;
  eng::Ref<eng::Image> bgGlow;
  VisualMap visuals;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> superAvailable;
  eng::Ref<eng::GameObject> superUnavailable;
  eng::Ref<eng::GameObject> superUpgradeButton;
  eng::Ref<eng::GameObject> superUpgradeMark;
  eng::Ref<eng::Text> superUpgradeTitle;
  eng::Ref<eng::Text> superUpgradeValue;
  eng::Ref<eng::Text> superUpgradePrice;
  eng::Ref<eng::Transform> superUpgradeSpot;
  eng::Ref<eng::Transform> superUpgradeScope;
  eng::Ref<eng::Transform> superUpgradeSilencer;

  // The price table in force, for the process; none until the first visit.
  static inline std::optional<PurchasesConfig> prices;

  // The kinds of the cash row and of the advertisement rows of this visit, in the order found.
  std::vector<Upgrade::Type> usableBuy;
  std::vector<Upgrade::Type> usableAd;

  GunData* ShownGun() const { return _gun; }
  const std::optional<std::string>& SuperUpgrade() const { return _superUpgrade; }
  int SuperPrice() const { return _superPrice; }

  void Show() override;
  // The rows of this visit, moving the saved rotations on.
  void SelectUpgrades();
  // The attachment purchase of this visit; none when the gun's order has nothing to sell.
  void SetupSuperUpgrade();
  // The shown gun with its saved attachments, fitted into weaponSpot.
  void UpdateGun();
  // Activates the cash offer when its cooldown has run out, and counts the cooldown down.
  void OfferCooldownCheck();
  // The attachment's model on the super upgrade's stand.
  void AddSuperAttachment(const std::string& id);
  // Fits the attachment to the gun record in place of every fitted one of the same stat.
  static void AddAttachment(GunSave& gun, const AttachmentsData::Data& attachment);
  // The super upgrade's button.
  void BuySuperUpgrade();
  // The exit button.
  void OnExit();
  // A row was bought with cash: the counter counts down to the new amount, and the game is saved.
  void OnBought(Upgrade::Type type);
  // Every row rechecks its advertisement button.
  void OnAdWatched();
  // The floating label at a world position, rising for 1 s.
  void ShowNotEnough(const eng::Vector3& position);

  // The table in force from the remote text, or the game's own.
  static void GeneratePrices();
  // The gun's entry of the table in force; null without one (or before the first visit).
  static const UpgradePrices* GetPricesData(Gun::Type gun);
  // The purchase of the attachment after `level`: the entry of the lowest level above `level`,
  // except that an entry of level 0 wins wherever it stands. None when the gun or the id has no
  // entry.
  static std::optional<UpgradePrices::Purchases> GetPurchaseData(Gun::Type gun,
                                                                 const std::string& id, int level);
  // The price of raising the gun's stat from attachment level `level`; none when the table has
  // no price there (the row is then not offered).
  static std::optional<int> GetUpgradePrice(Gun::Type gun, Upgrade::Type type, int level);
  static std::string GetPurchaseName(const std::string& id, int level);
  static std::string GetSuperValue(const std::string& id, int value);
  // Editor commands: the game's own price table and limits table as JSON on the clipboard.
  static void GetJsonPrices();
  static void GetUpgradesMinMax();

  static void Reset();

  static void Reflect(eng::TypeBuilder<UIUpgrades>& t) {
    t.Field("weaponSpot", &UIUpgrades::weaponSpot)
        .Field("elementPrefab", &UIUpgrades::elementPrefab)
        .Field("list", &UIUpgrades::list)
        .Field("exit", &UIUpgrades::exit)
        .Field("notEnough", &UIUpgrades::notEnough)
        .Field("offer", &UIUpgrades::offer)
        .Field("bg", &UIUpgrades::bg)
        .Field("bgGlow", &UIUpgrades::bgGlow)
        .Field("visuals", &UIUpgrades::visuals)
        .Field("animator", &UIUpgrades::animator)
        .Field("superAvailable", &UIUpgrades::superAvailable)
        .Field("superUnavailable", &UIUpgrades::superUnavailable)
        .Field("superUpgradeButton", &UIUpgrades::superUpgradeButton)
        .Field("superUpgradeMark", &UIUpgrades::superUpgradeMark)
        .Field("superUpgradeTitle", &UIUpgrades::superUpgradeTitle)
        .Field("superUpgradeValue", &UIUpgrades::superUpgradeValue)
        .Field("superUpgradePrice", &UIUpgrades::superUpgradePrice)
        .Field("superUpgradeSpot", &UIUpgrades::superUpgradeSpot)
        .Field("superUpgradeScope", &UIUpgrades::superUpgradeScope)
        .Field("superUpgradeSilencer", &UIUpgrades::superUpgradeSilencer)
        .Method("BuySuperUpgrade", &UIUpgrades::BuySuperUpgrade)
        .Method("OnExit", &UIUpgrades::OnExit);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The visit has nothing to offer, or the player leaves: the interstitial, then the reload.
  void Leave();

  GunData* _gun = nullptr;
  eng::Ref<eng::GameObject> _displayGun;
  std::optional<std::string> _superUpgrade;
  int _superPrice = 0;
  bool _superBought = false;
  bool _leaving = false;
  eng::ScopedConnection adWatched_;
};
