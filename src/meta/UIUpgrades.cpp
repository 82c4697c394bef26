/*
 * Runs the upgrades screen shown between games: it picks a gun, offers stat rows and one larger
 * attachment purchase, and restarts the game on leaving. Show drives it all: SelectUpgrades builds
 * the price table if needed and picks the stats, SetupSuperUpgrade picks the attachment, and then
 * the rows are created. Saved counters rotate the gun category, the stats and the attachment from
 * one opening to the next. The price table is shared by all instances and stays until Reset.
 * Purchases change the save first and then refresh the cash counter and the displayed gun.
 */
#include "meta/UIUpgrades.h"

#include <algorithm>
#include <climits>

#include "anim/MeshRenderer.h"
#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveCounter.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "core/util/ArrayExtensions.h"
#include "core/util/TransformExtensions.h"
#include "core/util/Utilities.h"
#include "engine/EnumReflection.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Serializer.h"
#include "meta/UICashOffer.h"
#include "meta/UIGemShop.h"
#include "meta/UIModelFit.h"
#include "meta/UIUpgradeElement.h"
#include "meta/UpgradesMinMax.h"
#include "monetization/TelvKit.h"
#include "player/GunData.h"
#include "services/Device.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(UIUpgrades)

using namespace eng;
using Types = UICurrencies::Types;

namespace {

// The comma expression registers Reset during static initialisation; the constant's own value has
// no meaning.
const bool kUIUpgradesReset = (ResetRegistry::Add(&UIUpgrades::Reset), true);

constexpr float kCounterSeconds = 1;
constexpr float kCounterDelay = 0.2f;
constexpr float kNotEnoughRise = 100;
constexpr float kNotEnoughSeconds = 1;

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.Get()) t->SetText(std::move(value));
}

// Animates the counter in the header towards the cash in the save, so it is called after the cash
// has changed.
void CountCash() {
  if (UICurrencies* currencies = The::Currency.Get()) {
    if (UICurrency* counter = currencies->GetCurrency(Types::Cash))
      counter->UpdateCurrency(kCounterSeconds, kCounterDelay);
  }
}

std::vector<Upgrade::Type> UpgradeOrder(const std::string& text, const char* fallback) {
  std::vector<Upgrade::Type> order;
  for (int value : Utilities::Split(text, ',', fallback))
    order.push_back(static_cast<Upgrade::Type>(value));
  return order;
}

// The ids of a comma-separated order, trimmed, empty ones left out.
std::vector<std::string> IdOrder(std::string_view text) {
  std::vector<std::string> ids;
  while (!text.empty()) {
    const size_t at = text.find(',');
    std::string_view piece = text.substr(0, at);
    const size_t first = piece.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) {
      piece = piece.substr(first, piece.find_last_not_of(" \t\r\n") - first + 1);
      ids.emplace_back(piece);
    }
    // After the last piece there is no comma, and at + 1 would wrap round to 0. Nothing would be
    // removed and the loop would never end.
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return ids;
}

// A negative price would pass the cash check and then pay the player: at -50, AddCash receives
// +50. Both the stat prices and the attachment purchases are searched.
bool HasNegativePrice(const PurchasesConfig& config) {
  return std::any_of(config.items.begin(), config.items.end(), [](const UpgradePrices& gun) {
    const bool listed =
        std::any_of(gun.upgrades.begin(), gun.upgrades.end(), [](const UpgradePrices::Prices& p) {
          return std::any_of(p.prices.begin(), p.prices.end(), [](int32_t v) { return v < 0; });
        });
    return listed || std::any_of(gun.purchases.begin(), gun.purchases.end(),
                                 [](const UpgradePrices::Purchases& p) { return p.price < 0; });
  });
}

// Gives null when the resources are not there or have no such id, so callers test the result.
const AttachmentsData::Data* Catalogue(const std::string& id) {
  const GameResources* resources = The::Resources.Get();
  return resources != nullptr ? resources->GetAttachment(id) : nullptr;
}

}  // namespace

void UIUpgrades::Reset() {
  // The next SelectUpgrades finds no table and builds it again from the configuration.
  prices.reset();
}

void UIUpgrades::OnEnable() {
  adWatched_ = GameEvents::onAdWatched.Subscribe(this, [this] { OnAdWatched(); });
}

void UIUpgrades::OnDisable() {
  adWatched_.Disconnect();
  // Ends the muffling that Show started, however the screen is closed.
  Sounds::Muffle(false);
}

void UIUpgrades::Show() {
  UIPanel::Show();
  // What an earlier showing left pending or on screen belongs to it.
  Tweens::KillTarget(this);
  if (UICashOffer* cashOffer = offer.Get()) cashOffer->GetGameObject()->SetActive(false);
  Sounds::Muffle(true);
  _leaving = false;
  Utilities::SetActive(exit, false);
  Tweens::DelayedCall(
      Config().upgrades_exit_button_delay,
      [self = Ref<UIUpgrades>(this)] {
        if (self) Utilities::SetActive(self->exit, true);
      },
      true)
      .SetTarget(this);
  Cooldowns& cooldowns = Var::save->cooldowns;
  cooldowns.upgrades_cooldown = Config().upgrades_popup_display_cooldown;
  if (UIController* ui = The::UI.Get())
    ui->BringHeaderInFrontOf(Headers::Currency, *GetTransform());
  if (UICurrencies* currencies = The::Currency.Get()) currencies->ShowDefault();

  const std::vector<int> order =
      Utilities::Split(Config().upgrades_category_order, ',', kCategoryFallback);
  // The visit counter is wrapped into the order: with three categories and a counter of 4, the
  // second one is taken. The counter moves on after this read, so the next opening takes the
  // third.
  auto category = order.empty() ? Gun::Category::Sniper
                                : static_cast<Gun::Category>(ArrayExtensions::Wrapped(
                                      order, cooldowns.upgrades_visit_for_config));
  SaveCounter::Add(cooldowns.upgrades_visit_for_config, 1);
  Arsenal& arsenal = Var::save->arsenal;
  // The rotation can land on a category in which no gun is selected; the sniper category then
  // stands in.
  if (!arsenal.selected_guns.ContainsKey(category)) {
    Log::Error("No weapon is available!");
    category = Gun::Category::Sniper;
  }
  const GameResources* resources = The::Resources.Get();
  _gun = resources != nullptr ? resources->GetGunData(arsenal.GetSelectedGun(category)) : nullptr;

  usableBuy.clear();
  usableAd.clear();
  _superUpgrade.reset();
  // Removed immediately, so the old rows are gone before new ones are added and OnAdWatched walks
  // the children.
  if (Transform* rows = list.Get()) TransformExtensions::DestroyAllChildrenImmediate(rows);
  if (_gun != nullptr) {
    Visuals colours;
    if (visuals.TryGetValue(_gun->category, colours)) {
      if (Image* image = bg.Get()) image->SetColor(colours.bgDark);
      if (Image* image = bgGlow.Get()) image->SetColor(colours.bgGlow);
    }
    _displayGun = UIModelFit::PlaceGun(_gun->type, weaponSpot.Get());
    // This must come before SetupSuperUpgrade and the rows, because it builds the price table that
    // both of them look up.
    SelectUpgrades();
    SetupSuperUpgrade();
    const Template* row = elementPrefab.Get();
    Transform* rows = list.Get();
    // The cash row comes first, then the advertisement rows. The address of the list being walked
    // tells Set which kind of row to make.
    for (const auto* kinds : {&usableBuy, &usableAd}) {
      for (Upgrade::Type type : *kinds) {
        if (row == nullptr || rows == nullptr) break;
        GameObject* object = Instantiate(*row, rows, false);
        if (UIUpgradeElement* element = object->GetComponent<UIUpgradeElement>())
          element->Set(this, _gun, type, kinds == &usableAd);
      }
    }
  } else {
    Log::Error("The upgrades screen has no gun data to show");
  }
  // Counted after SetupSuperUpgrade has used it and before OfferCooldownCheck reads it. On the
  // first opening the attachment search therefore starts at 0, while the offer check already sees
  // 1.
  SaveCounter::Add(cooldowns.upgrades_visits, 1);
  Var::SaveGame();

  if (_superUpgrade || !usableBuy.empty() || !usableAd.empty()) {
    Sounds::Play(&Sounds::upgradeOpenScreen);
    UpdateGun();
    OfferCooldownCheck();
  } else {
    // With nothing to sell the screen closes itself at once, but its counters have moved on and
    // are saved.
    Leave();
  }
}

void UIUpgrades::SelectUpgrades() {
  if (!prices) GeneratePrices();
  if (_gun == nullptr) return;
  Cooldowns& cooldowns = Var::save->cooldowns;

  const std::vector<Upgrade::Type> buyable =
      UpgradeOrder(Config().upgrades_ui_buyable_order, kBuyableFallback);
  // Finds at most one stat for cash, starting at the saved place. With the counter at 1 in an
  // order of three, the second stat is tried first, then the third, then the first. The sum is
  // made in 64 bits so that a large counter cannot overflow.
  for (size_t i = 0; i < buyable.size(); ++i) {
    const Upgrade::Type type =
        ArrayExtensions::Wrapped(buyable, int64_t{cooldowns.upgrades_buyable} + int64_t(i));
    if (!_gun->IsUpgradeAvailable(type)) continue;
    const int at =
        Var::save->arsenal.GetAttachmentLevel(Var::GetAttachmentIdFromUpgrade(_gun->type, type));
    // A stat the table has no price for is not sold: no made-up price.
    if (!GetUpgradePrice(_gun->type, type, at)) continue;
    usableBuy.push_back(type);
    break;
  }

  const std::vector<Upgrade::Type> forAd =
      UpgradeOrder(Config().upgrades_ui_watch_ad_order, kWatchAdFallback);
  for (size_t j = 0; j < forAd.size() && usableAd.size() < kAdRows; ++j) {
    const Upgrade::Type type =
        ArrayExtensions::Wrapped(forAd, int64_t{cooldowns.upgrades_ads} + int64_t(j));
    if (!_gun->IsUpgradeAvailable(type)) continue;
    // The configured order may name a stat twice; it still gets a single advertisement row.
    if (std::find(usableAd.begin(), usableAd.end(), type) == usableAd.end())
      usableAd.push_back(type);
  }
  // Both counters move by one per opening, however many stats were passed over, unlike the skin
  // popup's index.
  SaveCounter::Add(cooldowns.upgrades_buyable, 1);
  SaveCounter::Add(cooldowns.upgrades_ads, 1);
}

// Walks the gun's attachment order from the place given by the visit counter and stops at the
// first entry that can be sold. An attachment not yet owned is sold as it is; an owned one is sold
// as its next level. If nothing qualifies, _superUpgrade stays empty, which BuySuperUpgrade takes
// as nothing to buy.
void UIUpgrades::SetupSuperUpgrade() {
  Utilities::SetActive(superUpgradeMark, false);
  Utilities::SetActive(superUpgradeButton, true);
  _superBought = false;
  _superUpgrade.reset();
  const UpgradePrices* entry = _gun != nullptr ? GetPricesData(_gun->type) : nullptr;
  const std::vector<std::string> ids =
      entry != nullptr ? IdOrder(entry->upgrade_order) : std::vector<std::string>();
  const Arsenal& arsenal = Var::save->arsenal;
  int value = 0;
  for (size_t i = 0; i < ids.size() && !_superUpgrade; ++i) {
    const std::string& id =
        ArrayExtensions::Wrapped(ids, int64_t{Var::save->cooldowns.upgrades_visits} + int64_t(i));
    const AttachmentsData::Data* data = Catalogue(id);
    if (data == nullptr) continue;
    if (!arsenal.HasAttachment(id)) {
      // An id without a purchase entry is not for sale (it would sell for nothing).
      if (const auto p = GetPurchaseData(_gun->type, id, 0)) {
        _superPrice = p->price;
        value = 0;
        _superUpgrade = id;
      }
      continue;
    }
    const int level = arsenal.GetAttachmentLevel(id);
    const auto p = GetPurchaseData(_gun->type, id, level);
    // The comparison turns down a level 0 entry, which GetPurchaseData returns at whatever level
    // is asked. The size check makes sure the catalogue has a value for the new level: going from
    // level 1 to 2 needs two values and shows the one at index 1.
    if (p && level < p->level && data->upgrade.values.size() >= static_cast<size_t>(p->level)) {
      _superPrice = p->price;
      value = data->upgrade.GetValue(p->level - 1);
      _superUpgrade = id;
    }
  }
  Utilities::SetActive(superAvailable, _superUpgrade.has_value());
  Utilities::SetActive(superUnavailable, !_superUpgrade.has_value());
  if (!_superUpgrade) return;
  const std::string& id = *_superUpgrade;
  const auto shown = GetPurchaseData(_gun->type, id, arsenal.GetAttachmentLevel(id));
  SetText(superUpgradeTitle, GetPurchaseName(id, shown ? shown->level : 0));
  SetText(superUpgradeValue, GetSuperValue(id, value));
  SetText(superUpgradePrice, std::to_string(_superPrice));
  AddSuperAttachment(id);
}

void UIUpgrades::AddSuperAttachment(const std::string& id) {
  // All three spots are cleared, since the attachment shown before may have hung on a different
  // one.
  for (const Ref<Transform>& spot : {superUpgradeSpot, superUpgradeSilencer, superUpgradeScope})
    if (Transform* s = spot.Get()) TransformExtensions::DestroyAllChildrenImmediate(s);
  const AttachmentsData::Data* data = Catalogue(id);
  if (data == nullptr || data->prefab.Get() == nullptr) return;
  const Ref<Transform>& spot = data->spot == AttachmentSpot::Muzzle  ? superUpgradeSilencer
                               : data->spot == AttachmentSpot::Scope ? superUpgradeScope
                                                                     : superUpgradeSpot;
  GameObject* model = Utilities::CreateObject(data->prefab.Get(), spot.Get(), false, "UI");
  if (model == nullptr) return;
  model->GetTransform()->SetLocalScale(Vector3::one());
  model->GetTransform()->SetLocalPosition(Vector3::zero());
  // Scopes and muzzle parts also get the offset of their mesh removed, so that the visible part
  // sits on the spot itself.
  if (data->spot == AttachmentSpot::Scope || data->spot == AttachmentSpot::Muzzle) {
    if (MeshRenderer* mesh = model->GetComponentInChildren<MeshRenderer>())
      mesh->GetTransform()->SetLocalPosition(Vector3::zero());
  }
}

// A gun carries one attachment per upgrade type, so fitting a new one removes those of the same
// type. Ids the catalogue does not know are left in place.
void UIUpgrades::AddAttachment(GunSave& gun, const AttachmentsData::Data& attachment) {
  // Runs backwards so that an erase does not shift entries still to be visited. Testing before the
  // decrement lets the unsigned index end cleanly: a size of 3 visits 2, 1, 0.
  for (size_t i = gun.attachments.size(); i-- > 0;) {
    const AttachmentsData::Data* fitted = Catalogue(gun.attachments[i]);
    if (fitted != nullptr && fitted->upgrade.type == attachment.upgrade.type)
      gun.attachments.erase(gun.attachments.begin() + static_cast<std::ptrdiff_t>(i));
  }
  gun.attachments.push_back(attachment.id);
}

// Sells the attachment chosen by SetupSuperUpgrade once per opening. When cash is short nothing is
// changed, and the shop is asked for the difference: a price of 500 with 350 in cash asks for 150.
void UIUpgrades::BuySuperUpgrade() {
  if (!_superUpgrade || _superBought || _gun == nullptr) return;
  const int cash = Var::save->cash;
  if (cash < _superPrice) {
    if (const GameObject* button = superUpgradeButton.Get())
      ShowNotEnough(button->GetTransform()->Position());
    if (UIGemShop* shop = The::Shop.Get())
      shop->ShowItems(UIGemShop::ShopOptions::Cash, _superPrice - cash, false);
    return;
  }
  _superBought = true;
  Utilities::SetActive(superUpgradeMark, true);
  Utilities::SetActive(superUpgradeButton, false);
  Var::save->AddCash(-_superPrice);
  CountCash();
  Arsenal& arsenal = Var::save->arsenal;
  const std::string& id = *_superUpgrade;
  // Ownership is tested before unlocking, because it decides between the two kinds of sale: one
  // more level, or a new attachment that is also fitted to the gun.
  if (arsenal.HasAttachment(id)) {
    arsenal.UpgradeAttachment(id, 1);
  } else {
    arsenal.UnlockAttachment(id);
    GunSave* record = arsenal.GetGunData(_gun->type);
    const AttachmentsData::Data* data = Catalogue(id);
    if (record != nullptr && data != nullptr) AddAttachment(*record, *data);
  }
  // Saved once, after the payment and the attachment are both in place, so the file does not hold
  // one without the other.
  Var::SaveGame();
  Sounds::Play(&Sounds::equipAttachment);
  UpdateGun();
  if (Animator* a = animator.Get()) a->SetTrigger("Upgrade");
}

// Rebuilds the displayed gun's parts from the save, so it has to follow a change to the
// attachments. The size is fitted last, as a new part can change the model's extent.
void UIUpgrades::UpdateGun() {
  GameObject* model = _displayGun.Get();
  if (model == nullptr || _gun == nullptr) return;
  if (Gun* gun = model->GetComponent<Gun>()) gun->UpdateAttachments(_gun->type, -1);
  Utilities::SetLayer(model, "UI");
  Var::ResizeGameObjectForUI(model, weaponSpot.Get(), 0, 2500, 0.175f, 0.125f);
}

// Openings before the configured first appearance leave the cooldown untouched. After that each
// opening lowers it by one, following the test: with a cooldown of 2, two openings pass without
// the offer and the third can show it, if an advertisement is available.
void UIUpgrades::OfferCooldownCheck() {
  Cooldowns& cooldowns = Var::save->cooldowns;
  if (cooldowns.upgrades_visits < Config().upgrades_offer_first_appear) return;
  if (cooldowns.upgrades_offer_cooldown <= 0 &&
      Gameplay::IsRewardedAvailable(UICashOffer::kPlacement)) {
    if (UICashOffer* cashOffer = offer.Get()) cashOffer->GetGameObject()->SetActive(true);
  }
  SaveCounter::Add(cooldowns.upgrades_offer_cooldown, -1);
}

// The row has already taken the cash and raised the level; what is left is to show the new balance
// and save.
void UIUpgrades::OnBought(Upgrade::Type) {
  CountCash();
  Var::SaveGame();
}

// Reached through the game event and directly from a row after its advertisement ends. Cash rows
// and upgraded rows ignore the recheck.
void UIUpgrades::OnAdWatched() {
  Transform* rows = list.Get();
  if (rows == nullptr) return;
  for (Transform* child : rows->Children())
    if (UIUpgradeElement* element = child->GetComponent<UIUpgradeElement>()) element->Recheck();
}

void UIUpgrades::ShowNotEnough(const Vector3& position) {
  const RectTransform* rect = notEnough.Get();
  if (rect == nullptr) return;
  Transform& label = *rect->GetTransform();
  // The earlier rise must be stopped, or its completion would hide the label in the middle of the
  // new showing.
  Tweens::KillTarget(&label);
  label.GetGameObject()->SetActive(true);
  label.SetPosition(position);
  const Ref<Transform> shown(&label);
  // The local height is read after the label has been moved, so the rise of 100 starts from the
  // new place.
  TransformTweens::LocalMoveY(label, label.LocalPosition().y + kNotEnoughRise, kNotEnoughSeconds)
      .OnComplete([shown] {
        if (shown) shown->GetGameObject()->SetActive(false);
      });
}

void UIUpgrades::OnExit() {
  // Leave sets the flag and Show clears it, so a second tap cannot start another advertisement and
  // restart.
  if (_leaving) return;
  Utilities::SetActive(exit, false);
  Sounds::Play(&Sounds::upgradeCloseScreen);
  Leave();
}

void UIUpgrades::Leave() {
  _leaving = true;
  Gameplay::ShowInterstitial(kInterstitial, Var::save->level - 1);
  Gameplay::RestartWithFade();
}

void UIUpgrades::GeneratePrices() {
  // The default-constructed table is the game's own, so a failed read needs no further step to
  // fall back on it.
  PurchasesConfig table;
  bool read = false;
  Var::ParseJson<PurchasesConfig>(Config().upgrades_prices,
                                  [&](bool ok, std::optional<PurchasesConfig> remote) {
                                    if (!ok) return;
                                    table = std::move(remote).value();
                                    read = true;
                                  });
  if (!read) {
    Log::Warning("upgrades_prices cannot be read; the game's own table stays");
  } else if (HasNegativePrice(table)) {
    // One negative price rejects the whole configured table, not just the entry that holds it.
    Log::Warning("upgrades_prices holds a negative price; the game's own table stays");
    table = PurchasesConfig();
  }
  // GetUpgradePrice looks stats up in pricesMapped, so the mapping is made last, on whichever
  // table was kept.
  table.Map();
  prices = std::move(table);
}

// The pointer leads into the shared table and is valid until Reset or GeneratePrices replaces it.
const UpgradePrices* UIUpgrades::GetPricesData(Gun::Type gun) {
  if (!prices) return nullptr;
  const auto it = std::find_if(prices->items.begin(), prices->items.end(),
                               [gun](const UpgradePrices& entry) { return entry.gun == gun; });
  return it != prices->items.end() ? &*it : nullptr;
}

std::optional<UpgradePrices::Purchases> UIUpgrades::GetPurchaseData(Gun::Type gun,
                                                                    const std::string& id,
                                                                    int level) {
  const UpgradePrices* entry = GetPricesData(gun);
  if (entry == nullptr) {
    Log::Error("CANNOT FIND DATA {}", id);
    return std::nullopt;
  }
  std::optional<UpgradePrices::Purchases> best;
  for (const UpgradePrices::Purchases& p : entry->purchases) {
    if (p.id != id) continue;
    // Picks the nearest level above the current one. At level 1 with entries for 3, 2 and 5, it
    // takes 3, then 2, and passes over 5; at level 5 none is left. An entry of level 0 fits every
    // level and wins wherever it stands, since no later level can be both above the current one
    // and below 0.
    if (p.level == 0 || (p.level > level && p.level < (best ? best->level : INT_MAX))) best = p;
  }
  return best;
}

std::optional<int> UIUpgrades::GetUpgradePrice(Gun::Type gun, Upgrade::Type type, int level) {
  // The level is the index into the stat's prices: with 100, 200, 300, level 2 costs 300 and level
  // 3 has no price. An attachment that is not owned has level -1, which must be turned away before
  // the cast to an unsigned index.
  if (prices && level >= 0) {
    for (const UpgradePrices& entry : prices->items) {
      if (entry.gun != gun) continue;
      const std::vector<int32_t>* list = entry.pricesMapped.Find(type);
      if (list != nullptr && list->size() > static_cast<size_t>(level))
        return (*list)[static_cast<size_t>(level)];
    }
  }
  Log::Error("ERROR MISSING PRICE {}", Upgrade::GetDisplayName(type));
  return std::nullopt;
}

// An id missing from the catalogue gives an empty title, so the label is blanked and does not keep
// an earlier text.
std::string UIUpgrades::GetPurchaseName(const std::string& id, int level) {
  const AttachmentsData::Data* data = Catalogue(id);
  return data != nullptr ? data->GetTitleRoman(level) : std::string();
}

std::string UIUpgrades::GetSuperValue(const std::string& id, int value) {
  const AttachmentsData::Data* data = Catalogue(id);
  return data != nullptr ? data->GetDescription(value) : std::string();
}

void UIUpgrades::GetJsonPrices() {
  // Writes the same default table that GeneratePrices falls back on, so the output can serve as a
  // starting point for the configured one.
  Device::SetClipboardText(ToJson(PurchasesConfig()).dump());
}

void UIUpgrades::GetUpgradesMinMax() {
  Device::SetClipboardText(ToJson(UpgradesMinMax()).dump());
}
