/*
 * Runs the screen in front of a level as a one-way sequence. OnStart stores the level and enters
 * NextUI, which advances `_nextUI` and either opens a popup, whose close calls NextUI again, or
 * passes a step that does not apply, until ShowGameplay opens the lobby. OnGameStart turns the
 * lobby into the in-level view, and OnGameStatusChanged fades it out once the status is not None.
 * Game events reach it between OnEnable and OnDisable. The flags `_uiReady`, `_canStartGame` and
 * `_canExit` gate the start target, the controls and the back key.
 */
#include "player/UIGameplay.h"

#include <string>

#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveData.h"
#include "core/ui/FlyingCurrency.h"
#include "core/ui/UIController.h"
#include "core/util/MiscExtensions.h"
#include "debug/DebugUI.h"
#include "debug/Debugger.h"
#include "engine/EnumReflection.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "meta/UIGemShop.h"
#include "meta/UINewCategoryUnlocked.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "monetization/TelvPromoPrefab.h"
#include "player/Controls.h"
#include "player/Gun.h"
#include "player/Player.h"
#include "player/hud/UIControls.h"
#include "player/hud/UIPlayerHealthbar.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "tween/UITweens.h"
#include "world/ObjectivesTracker.h"

ENG_REGISTER(UIGameplay)

using namespace eng;

namespace {

constexpr float kShowFade = 0.1f;
constexpr float kEndFade = 1;
constexpr float kSettingsFade = 0.25f;
constexpr float kFirePulse = 1.05f;
constexpr float kFirePulseTime = 0.3f;
// Compared with the saved level inclusively, so the fire button pulses at levels 0, 1 and 2.
constexpr int kBeginnerLevels = 2;
constexpr float kLeaveTime = 0.25f;
constexpr float kNoAdsLeave = -424;
constexpr float kNoAdsLeaveDelay = 0.05f;
constexpr float kGunsLeave = -500;
constexpr float kShopLeave = 347;
constexpr float kBossRibbonTime = 2;
constexpr float kGiftShrink = 0.3f;
constexpr int kGiftIcons = 100;
constexpr float kGiftDepth = 2;
constexpr float kGiftDelay = 1;

// Without a save the level counts as 0, so level-gated parts of the lobby fall back to a new
// player's view.
int SavedLevel() {
  return Var::save ? Var::save->level : 0;
}

// Accepts null, so callers can pass a scene reference straight from Get() even when the scene
// leaves it unset.
void SetVisible(Component* c, bool visible) {
  if (c != nullptr) c->GetGameObject()->SetActive(visible);
}

// Looks at the object's own active flag: a button under an inactive parent still counts as visible
// here, unlike in IsOpen.
bool IsVisible(const Component* c) {
  return c != nullptr && c->GetGameObject()->ActiveSelf();
}

// A missing controller or panel counts as closed, so a scene without that popup cannot block the
// start of the game.
bool IsOpen(UI id) {
  const UIController* ui = The::UI.Get();
  const UIPanel* panel = ui != nullptr ? ui->GetPanel<UIPanel>(id) : nullptr;
  return panel != nullptr && panel->GetGameObject()->ActiveInHierarchy();
}

// The popup of a chain step, with the chain's next step as its close; null when the scene has
// none (the framework has then already gone on to the next step).
UIPanel* ShowPopup(UI id, UIGameplay* chain) {
  UIController* ui = The::UI.Get();
  if (ui == nullptr) {
    // With no controller there is no popup whose close could move the chain, so it is moved from
    // here.
    chain->NextUI();
    return nullptr;
  }
  Log::Info("Pre-level popup: {}", EnumReflection::NameOrNumber(id));
  // The panel is looked up again when the popup closes; if the screen has gone by then, the close
  // does nothing.
  return ui->ShowAndReturn(id, [self = Ref<UIGameplay>(chain)] {
    if (UIGameplay* g = self.Get()) g->NextUI();
  });
}

// A lobby button leaves the screen sideways in unscaled time and is hidden once out.
void Leave(Button* button, float distance, float delay) {
  // The move is relative: -424 ends 424 units left of where the button stood, 347 ends that far to
  // the right. InBack first pulls a little the other way. The object is switched off on
  // completion, so it stays active for the delay plus kLeaveTime.
  if (button == nullptr) return;
  Transform& t = *button->GetTransform();
  TransformTweens::LocalMove(t, Vector3(distance, 0, 0), kLeaveTime)
      .SetRelative()
      .SetEase(Ease::InBack)
      .SetDelay(delay)
      .SetUnscaled()
      .OnComplete([b = Ref<Button>(button)] { SetVisible(b.Get(), false); });
}

}  // namespace

void UIGameplay::Awake() {
  _group = GetComponent<CanvasGroup>();
  // ShowGameplay undoes both settings. Until then popups of the chain come up over a lobby that is
  // neither seen nor pressed.
  if (CanvasGroup* group = _group.Get()) {
    group->SetAlpha(0);
    group->SetInteractable(false);
  }
  _controls = GetComponentInChildren<UIControls>(true);
  Transform* crosshairs = GetTransform()->Find("Crosshairs");
  if (crosshairs == nullptr)
    Log::Error("The gameplay screen has no \"Crosshairs\": no gun can aim");
  _crosshairs.SetParent(crosshairs);
}

// Each connection made here is dropped in OnDisable; a new subscription needs its line in both, or
// the handler would go on being called on a disabled screen.
void UIGameplay::OnEnable() {
  gameReady_ = GameEvents::onGameReady.Subscribe(this, &UIGameplay::OnGameStart);
  statusChanged_ =
      GameEvents::onGameStatusChanged.Subscribe(this, &UIGameplay::OnGameStatusChanged);
  playerCreated_ = GameEvents::onPlayerCreated.Subscribe(this, &UIGameplay::OnPlayerCreated);
  weaponUpdated_ = GameEvents::onWeaponUpdated.Subscribe(this, &UIGameplay::OnWeaponUpdated);
  storeReady_ = Purchaser::OnPurchaserInitializeAction.Subscribe(this, &UIGameplay::CheckNoAds);
  zoomLevels_ =
      CinemaCameraController::onZoomLevelsUpdate.Subscribe(this, &UIGameplay::SetZoomLevel);
}

void UIGameplay::OnDisable() {
  gameReady_.Disconnect();
  statusChanged_.Disconnect();
  playerCreated_.Disconnect();
  weaponUpdated_.Disconnect();
  storeReady_.Disconnect();
  zoomLevels_.Disconnect();
}

void UIGameplay::Update() {
  _crosshairs.GameUpdate(Time::DeltaTime());
}

void UIGameplay::OnStart(const World::LevelInfo& info) {
  // The flag and the level must be stored before NextUI: the chain can run through to ShowGameplay
  // within this call, and the new-category popup takes its mode from `_info`.
  _uiReady = true;
  _info = info;
  ShowDebugButton();
  NextUI();
}

void UIGameplay::ShowDebugButton() {
  Button* button = debugBtn.Get();
  if (button == nullptr) return;
  const Debugger* debugger = Debugger::Instance.Get();
  bool visible = Config().debug_enabled == 1 || (debugger != nullptr && debugger->debugEnabled);
  // The full switch-off is applied last, so it wins over both the remote setting and the
  // debugger's own flag.
  if (Config().debug_fully_disabled != 0) visible = false;
  SetVisible(button, visible);
  // The panel was open when the scene went: it opens again. The screen is not workable yet, so
  // the click list runs without a tap.
  if (visible && DebugUI::forceOn) button->OnClick().Invoke();
}

void UIGameplay::NextUI() {
  // The lobby shows once: a late close of a popup must not count the offers down again.
  if (_nextUI == UIDisplayOrder::Gameplay || !Var::save) return;
  // The step advances before anything is shown, because ShowPopup may call NextUI again before it
  // returns. That nested call must already see the new step, or it would repeat this one.
  _nextUI = static_cast<UIDisplayOrder>(static_cast<int32_t>(_nextUI) + 1);
  SaveData& save = *Var::save;
  // A step that does not apply breaks out to the NextUI call at the end. A step that asked for a
  // popup must return even when it got null, since the chain has then already moved on; a break
  // there would skip a step.
  switch (_nextUI) {
    case UIDisplayOrder::ChestRoom:
      // A room costs two keys: with 1 the step is passed, with 3 it opens and 1 is left.
      if (save.keys <= 1) break;
      TogglePromo(false);
      // The keys pay for a room that opened, never for one the scene lacks.
      if (ShowPopup(UI::ChestRoom, this) != nullptr) save.keys -= 2;
      return;
    case UIDisplayOrder::EpicChestRoom:
      // One phone is enough, and a room that opens takes them all: 3 phones become 0, not 2. The
      // save is written at once.
      if (save.phones <= 0) break;
      TogglePromo(false);
      if (ShowPopup(UI::GemChestRoom, this) != nullptr) {
        save.phones = 0;
        Var::SaveGame();
      }
      return;
    case UIDisplayOrder::NewTypeUnlocked:
      if (!ShouldShowNewTypeUnlocked()) break;
      TogglePromo(false);
      if (UIPanel* popup = ShowPopup(UI::NewTypeUnlocked, this)) {
        Sounds::Play(&Sounds::newCategoryUnlocked);
        if (auto* notice = dynamic_cast<UINewCategoryUnlocked*>(popup)) notice->Init(_info.mode);
      }
      return;
    case UIDisplayOrder::NoAdsOffer:
      if (!CanShowNoAds()) break;
      TogglePromo(false);
      if (ShowPopup(UI::NoAdsOffer, this) != nullptr) Sounds::Play(&Sounds::noAdsPopup);
      return;
    // Reached at the Gameplay step, after which the guard at the top turns further calls away.
    default:
      ShowGameplay();
      return;
  }
  NextUI();
}

// The popup is due when the level's weapon category is still locked in the save and its index for
// the current world type is 0.
bool UIGameplay::ShouldShowNewTypeUnlocked() const {
  const Gameplay* gameplay = The::Gameplay.Get();
  const World* world = gameplay != nullptr ? gameplay->GetWorld() : nullptr;
  if (world == nullptr) return false;
  const ShootingMode mode = world->Info().mode;
  SaveData& save = *Var::save;
  const WorldInfo::Type type = Var::GetWorldType();
  // Automatic is tested first and returns either way, so a mode carrying both flags is decided by
  // the assault category alone.
  if (HasFlag(mode, ShootingMode::Automatic))
    return !save.player.assault_type_unlocked && save.world.GetAutomaticIndex(type) == 0;
  if (HasFlag(mode, ShootingMode::Explosive))
    return !save.player.explosive_type_unlocked && save.world.GetExplosiveIndex(type) == 0;
  return false;
}

bool UIGameplay::CanShowNoAds() {
  const SaveData& save = *Var::save;
  if (TelvKit::isPremium() || save.player.no_ads_offer_displayed) return false;
  const int offerLevel = Config().ui_no_ads_offer_level;
  // Below the offer level the answer is no, and exactly on it yes. Above it the saved cooldown
  // decides, where a negative value means the wait has not been set. With an offer level of 5, a
  // player at level 7 with cooldown -1 and a configured wait of 3 gets 3 stored and no offer; a
  // later call that finds 0 allows it.
  if (save.level > offerLevel) {
    int& cooldown = Var::save->cooldowns.no_ads_offer_cooldown;
    if (cooldown < 0) cooldown = Config().ui_no_ads_offer_old_user_cooldown;
    return cooldown == 0;
  }
  return save.level == offerLevel;
}

void UIGameplay::ShowGameplay() {
  if (CanvasGroup* group = _group.Get()) {
    // Unscaled time lets the lobby fade in even while the game's time scale is 0.
    UITweens::Fade(*group, 1, kShowFade).SetUnscaled();
    group->SetInteractable(true);
  }
  TryToShowGift();
  const int level = SavedLevel();
  // The scale swings between its scene value and 1.05, 0.3 seconds each way; -1 loops means
  // without end.
  if (Transform* fire = fireButtonYoYo.Get(); fire != nullptr && level <= kBeginnerLevels) {
    TransformTweens::Scale(*fire, kFirePulse, kFirePulseTime)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaled();
  }
  const TelvKitGameConfig& config = Config();
  // Each button is set either way, so one left active in the scene is hidden again when the level
  // is too low.
  SetVisible(guns.Get(), level >= config.ui_guns_button_min_level);
  SetVisible(shop.Get(), level >= config.ui_shop_button_min_level);
  SetVisible(noAds.Get(), !TelvKit::isPremium() && level >= config.ui_no_ads_button_min_level);
  TogglePromo(level >= config.telvkit_promo_min_level);
  if (UIController* ui = The::UI.Get()) ui->Show(UI::Objectives);
  // Set after the buttons, offer and objectives are in place, because from here CanStartGame can
  // answer yes.
  _canStartGame = true;
  Log::Info("Lobby of level {} ({}): guns {}, shop {}, no ads {}, free cash {}", level,
            _info.currentLevel, IsVisible(guns.Get()), IsVisible(shop.Get()),
            IsVisible(noAds.Get()), IsVisible(cashOffer.Get()));
}

void UIGameplay::TryToShowGift() {
  const TelvKitGameConfig& config = Config();
  // A reference into the save: the writes below change the stored cooldown itself. At 0 with no
  // advertisement ready it stays 0, so the offer waits for a later lobby.
  int& cooldown = Var::save->cooldowns.cash_offer_cooldown;
  const bool show = config.ui_cash_offer_reward >= 1 &&
                    SavedLevel() >= config.ui_cash_offer_min_level &&
                    Gameplay::IsRewardedAvailable(kCashOfferPlacement) && cooldown == 0;
  if (show) {
    if (Text* text = cashOfferText.Get())
      text->SetText("+" + std::to_string(config.ui_cash_offer_reward));
    // The extra 1 is taken off again at the end of this same call. A setting of 3 stores 4 and
    // leaves 3; the next three lobbies bring it to 2, 1 and 0 without an offer, and the one after
    // may show it again. A setting of 0 allows the offer in every lobby.
    cooldown = config.ui_cash_offer_cooldown + 1;
  }
  SetVisible(cashOffer.Get(), show);
  if (cooldown > 0) --cooldown;
}

void UIGameplay::OnFreeCash() {
  // Availability is asked again at the tap, since it was last checked when the lobby opened.
  if (!Gameplay::IsRewardedAvailable(kCashOfferPlacement)) return;
  Gameplay::ShowRewarded(kCashOfferPlacement, [self = Ref<UIGameplay>(this)](bool rewarded) {
    if (!rewarded || !Var::save) return;
    const int reward = Config().ui_cash_offer_reward;
    // Paid even when the scene went meanwhile: the player watched.
    Var::save->AddCash(reward);
    UIGameplay* panel = self.Get();
    if (panel == nullptr) return;
    if (const RectTransform* from = panel->cashRect.Get())
      FlyingCurrency::Spawn(UICurrencies::Types::Cash, reward, *from, kGiftIcons, kGiftDepth,
                            kGiftDelay, false, 1, "UI", The::UICamera.Get(), nullptr);
    if (Button* button = panel->cashOffer.Get()) {
      // Blocked at once, as the button stays active while it shrinks and a second tap could
      // otherwise ask for another advertisement.
      button->SetInteractable(false);
      TransformTweens::Scale(*button->GetTransform(), 0, kGiftShrink)
          .SetEase(Ease::InBack)
          .SetUnscaled()
          .OnComplete([b = Ref<Button>(button)] { SetVisible(b.Get(), false); });
    }
  });
}

bool UIGameplay::CanStartGame() const {
  if (!_canStartGame) return false;
  if (IsOpen(UI::Inventory) || IsOpen(UI::NewTypeUnlocked) || IsOpen(UI::NoAdsOffer) ||
      IsOpen(UI::Settings))
    return false;
  // The gem shop is reached through its own global rather than by a panel id, so it needs a
  // separate check; a scene without it does not block the start.
  const UIGemShop* gemShop = The::Shop.Get();
  return gemShop == nullptr || !gemShop->GetGameObject()->ActiveInHierarchy();
}

void UIGameplay::OnStartTarget() {
  // Taps before OnStart are dropped. Popups and the lobby state are not tested here; that is left
  // to CanStartGame, which the controls ask.
  if (!_uiReady) return;
  if (Controls* controls = The::Controls.Get()) controls->OnFocus();
}

void UIGameplay::OnGameStart() {
  Log::Info("The lobby closes: the game starts");
  if (CanvasGroup* group = _group.Get()) {
    // The game can start within the 0.1 seconds of the lobby's fade-in. Killing that fade would
    // leave the screen half transparent, so full alpha is set by hand.
    Tweens::KillTarget(group);
    group->SetAlpha(1);
  }
  UIGameplayObjectives* strip = objectives.Get();
  if (ObjectivesTracker* tracker = The::Tracker.Get(); strip != nullptr && tracker != nullptr)
    strip->InitData(*tracker);
  if (CanvasGroup* group = settings.Get()) {
    UITweens::Fade(*group, 0, kSettingsFade).SetEase(Ease::Linear).SetUnscaled();
    group->SetInteractable(false);
  }
  // From now on the back key can no longer reach the exit popup, even after the pause button is
  // hidden at the end of the level.
  _canExit = false;
  // The buttons stay active while they slide out, so they are made inert first; a tap on the way
  // would open the inventory or a shop during play.
  for (Button* button : {guns.Get(), shop.Get(), noAds.Get()}) {
    if (button != nullptr) button->SetInteractable(false);
  }
  SetVisible(cashOffer.Get(), false);
  SetVisible(pause.Get(), true);
  // The no-ads button starts 0.05 seconds after the other two and is out after 0.3 seconds in all.
  Leave(noAds.Get(), kNoAdsLeave, kNoAdsLeaveDelay);
  Leave(guns.Get(), kGunsLeave, 0);
  Leave(shop.Get(), kShopLeave, 0);
  TogglePromo(false);
  if (_info.type == Level::Type::Boss) {
    Sounds::Play(&Sounds::bossRibbonAppear);
    if (GameObject* banner = bossBanner.Get()) {
      banner->SetActive(true);
      Tweens::DelayedCall(
          kBossRibbonTime,
          [b = Ref<GameObject>(banner)] {
            if (GameObject* o = b.Get()) o->SetActive(false);
          },
          true)
          .SetTarget(this);
    }
  }
}

void UIGameplay::OnGameStatusChanged(ObjectivesStatus status, const ObjectivesStatusData&) {
  // With status None the screen keeps its alpha and crosshairs, and just the pause button goes.
  // Otherwise a running fade is killed first, so that two tweens do not pull at the same alpha.
  if (status != ObjectivesStatus::None) {
    if (CanvasGroup* group = _group.Get()) {
      Tweens::KillTarget(group);
      UITweens::Fade(*group, 0, kEndFade).SetUnscaled();
    }
    _crosshairs.HideAll();
  }
  SetVisible(pause.Get(), false);
}

void UIGameplay::OnPlayerCreated(Player* player) {
  if (UIPlayerHealthbar* bar = healthbar.Get()) bar->SetPlayer(player);
  // The gun is passed on here as well, so the crosshairs fit a new player without waiting for a
  // weapon event. A null player gives a null gun.
  OnWeaponUpdated(player != nullptr ? player->CurrentGun() : nullptr);
}

void UIGameplay::OnWeaponUpdated(Gun* gun) {
  // The crosshairs are updated before the icon is tested, so they work without one. For a kind
  // other than Auto or Explosive the sprite stays as it was.
  const UICrosshairSet::FireIcon kind = _crosshairs.UpdateCrosshairs(gun);
  Image* icon = fireIcon.Get();
  if (icon == nullptr) return;
  if (kind == UICrosshairSet::FireIcon::Auto) {
    icon->SetSprite(autoImg.Get());
  } else if (kind == UICrosshairSet::FireIcon::Explosive) {
    icon->SetSprite(explImg.Get());
  }
}

void UIGameplay::SetZoomLevel(float, Cameras camType) {
  // The field of view is ignored; the camera type alone selects the crosshair.
  _crosshairs.UpdateCrosshair(camType);
}

void UIGameplay::OnGuns() {
  TogglePromo(false);
  if (UIController* ui = The::UI.Get()) ui->Show(UI::Inventory);
}

void UIGameplay::OnShop() {
  if (UIGemShop* gemShop = The::Shop.Get())
    gemShop->ShowItems(UIGemShop::ShopOptions::Both, 0, true);
}

void UIGameplay::OnSettings() {
  if (UIController* ui = The::UI.Get()) ui->Show(UI::Settings);
  TogglePromo(false);
}

void UIGameplay::OnPause() {
  if (UIController* ui = The::UI.Get()) ui->Show(UI::Pause);
}

void UIGameplay::OnExit() {
  if (UIController* ui = The::UI.Get()) ui->Show(UI::Exit);
}

void UIGameplay::OnBack() {
  // The active pause button marks a running level. After the level both branches fail and the key
  // does nothing, because `_canExit` stays false once the game has started.
  if (const CanvasGroup* group = pause.Get();
      group != nullptr && group->GetGameObject()->ActiveInHierarchy()) {
    OnPause();
  } else if (_canExit) {
    OnExit();
  }
}

void UIGameplay::OnCancel() {
  if (Controls* controls = The::Controls.Get()) controls->Cancel();
}

void UIGameplay::OnApplicationPause(bool paused) {
  const CanvasGroup* group = pause.Get();
  // Opens the pause popup just for a level in progress. A time scale of about 0 means the game
  // already stands still, so nothing is opened on top.
  if (paused && group != nullptr && group->GetGameObject()->ActiveInHierarchy() &&
      !MiscExtensions::Approx(Time::timeScale, 0))
    OnPause();
}

void UIGameplay::OnNoAds() {
  if (Purchaser* purchaser = Purchaser::Instance())
    purchaser->BuyProduct(Purchases::NO_ADS, [self = Ref<UIGameplay>(this)](bool success) {
      // The purchase may end after the screen is gone, in which case there is no button left to
      // hide.
      if (UIGameplay* panel = self.Get()) panel->RefreshPurchase(success);
    });
}

void UIGameplay::RefreshPurchase(bool success) {
  if (success && IsVisible(noAds.Get())) SetVisible(noAds.Get(), false);
}

void UIGameplay::CheckNoAds() {
  // Runs when the store reports in, which may be after ShowGameplay has set the button. It can
  // hide the button but not bring it back.
  if (TelvKit::isPremium() && IsVisible(noAds.Get())) SetVisible(noAds.Get(), false);
}

void UIGameplay::TogglePromo(bool on) {
  TelvPromoPrefab* box = promo.Get();
  if (box == nullptr) return;
  // The object is activated before Show and deactivated after Hide, so both calls run on an active
  // box.
  if (on) {
    box->GetGameObject()->SetActive(true);
    box->Show();
  } else {
    box->Hide();
    box->GetGameObject()->SetActive(false);
  }
}
