#pragma once

#include <cstdint>

#include "core/ui/UIPanel.h"
#include "engine/AssetRef.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "monetization/TelvPromoPrefab.h"
#include "player/CinemaCameraController.h"
#include "player/UICrosshair.h"
#include "player/UICrosshairSet.h"
#include "player/hud/UIControls.h"
#include "player/hud/UIPlayerHealthbar.h"
#include "player/objectives/UIGameplayObjectives.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "world/ObjectivesStatus.h"
#include "world/World.h"

class Gun;
class Player;

// The screen in front of every level (UI::Gameplay). Before the first aim it is the level's
// lobby: the game flow starts it on the first frame that has a player (OnStart), and it runs the
// pre-level popups one at a time (key chest room, gem chest room, new weapon category, no-ads
// offer), each popup's close leading to the next, a missing one skipped. Then it shows the lobby
// buttons, the free-cash offer and the cross-promotion box, and from then on lets the controls
// start the game. When the game starts the lobby leaves and the pause button shows. It holds the
// on-screen controls overlay, the player's health bar and the crosshairs of the player's gun
// (under its child "Crosshairs"), which the controls aim through.
class UIGameplay : public UIPanel {
  ENG_OBJECT(UIGameplay, UIPanel)

 public:
  // The steps of the popup chain, in their order; each is passed once per scene load.
  enum class UIDisplayOrder : int32_t {
    None = 0,
    ChestRoom = 1,
    EpicChestRoom = 2,
    NewTypeUnlocked = 3,
    NoAdsOffer = 4,
    Gameplay = 5,
  };

  static constexpr const char* kCashOfferPlacement = "ad_rewarded_cash_offer";

  // Set in the scene.
  // Filled from the tracker when the game starts.
  eng::Ref<UIGameplayObjectives> objectives;
  eng::Ref<UIPlayerHealthbar> healthbar;
  eng::Ref<eng::Button> debugBtn;
  // The lobby's settings button group, and the in-level pause button group.
  eng::Ref<eng::CanvasGroup> settings;
  eng::Ref<eng::CanvasGroup> pause;
  eng::Ref<TelvPromoPrefab> promo;
  eng::Ref<eng::GameObject> bossBanner;
  eng::Ref<eng::Button> guns;
  eng::Ref<eng::Button> shop;
  eng::Ref<eng::Button> noAds;
  eng::Ref<eng::Button> cashOffer;
  eng::Ref<eng::Text> cashOfferText;
  // Where the free cash starts its flight.
  eng::Ref<eng::RectTransform> cashRect;
  // The fire button, pulsed for beginners, and its icon.
  eng::Ref<eng::Transform> fireButtonYoYo;
  eng::Ref<eng::Image> fireIcon;
  // The fire icons of assault and explosive guns.
  eng::AssetRef<eng::Sprite> autoImg;
  eng::AssetRef<eng::Sprite> explImg;

  // By the game flow, once per level, on its first frame that has a player.
  void OnStart(const World::LevelInfo& info);
  // Moves the chain to its next step; the close callback of every popup of the chain. Once the
  // lobby is shown, nothing more.
  void NextUI();
  // Asked by the controls before every focus change: false until the lobby is shown and while the
  // inventory, the new-category or no-ads popup, the gem shop or the settings are open.
  bool CanStartGame() const;
  UIControls* GetControls() const { return _controls.Get(); }
  // The crosshair of the live view; null when the gun has none for it.
  UICrosshair* GetCrosshair() const { return _crosshairs.GetCrosshair(); }
  // A shot left: every crosshair of the gun widens.
  void PlayShootEffect() { _crosshairs.PlayShootEffect(); }
  const UICrosshairSet& Crosshairs() const { return _crosshairs; }

  // Buttons bound in the scene.
  // The start target: the controls raise the scope, and their first focus change starts the game.
  void OnStartTarget();
  void OnCancel();
  void OnPause();
  void OnExit();
  // The back key: pause during the level, exit in the lobby.
  void OnBack();
  void OnGuns();
  void OnShop();
  void OnNoAds();
  void OnSettings();
  // The free-cash offer: a rewarded advertisement pays the remote "ui_cash_offer_reward".
  void OnFreeCash();

  UIDisplayOrder Step() const { return _nextUI; }

  static void Reflect(eng::TypeBuilder<UIGameplay>& t) {
    t.Field("objectives", &UIGameplay::objectives)
        .Field("healthbar", &UIGameplay::healthbar)
        .Field("debugBtn", &UIGameplay::debugBtn)
        .Field("settings", &UIGameplay::settings)
        .Field("pause", &UIGameplay::pause)
        .Field("promo", &UIGameplay::promo)
        .Field("bossBanner", &UIGameplay::bossBanner)
        .Field("guns", &UIGameplay::guns)
        .Field("shop", &UIGameplay::shop)
        .Field("noAds", &UIGameplay::noAds)
        .Field("cashOffer", &UIGameplay::cashOffer)
        .Field("cashOfferText", &UIGameplay::cashOfferText)
        .Field("cashRect", &UIGameplay::cashRect)
        .Field("fireButtonYoYo", &UIGameplay::fireButtonYoYo)
        .Field("fireIcon", &UIGameplay::fireIcon)
        .Field("autoImg", &UIGameplay::autoImg)
        .Field("explImg", &UIGameplay::explImg)
        .Method("OnStartTarget", &UIGameplay::OnStartTarget)
        .Method("OnCancel", &UIGameplay::OnCancel)
        .Method("OnPause", &UIGameplay::OnPause)
        .Method("OnExit", &UIGameplay::OnExit)
        .Method("OnBack", &UIGameplay::OnBack)
        .Method("OnGuns", &UIGameplay::OnGuns)
        .Method("OnShop", &UIGameplay::OnShop)
        .Method("OnNoAds", &UIGameplay::OnNoAds)
        .Method("OnSettings", &UIGameplay::OnSettings)
        .Method("OnFreeCash", &UIGameplay::OnFreeCash);
  }

 protected:
  // Transparent and inert until the lobby shows.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void Update() override;

 private:
  void ShowGameplay();
  // Decides and shows the free-cash offer, and counts its cooldown down.
  void TryToShowGift();
  bool ShouldShowNewTypeUnlocked() const;
  // May start the wait of an older player: the save's no-ads cooldown is set then.
  bool CanShowNoAds();
  void OnGameStart();
  void OnGameStatusChanged(ObjectivesStatus status, const ObjectivesStatusData& data);
  void OnPlayerCreated(Player* player);
  // The crosshairs, and the fire button's icon, for the gun.
  void OnWeaponUpdated(Gun* gun);
  void SetZoomLevel(float fov, Cameras camType);
  void RefreshPurchase(bool success);
  void CheckNoAds();
  void TogglePromo(bool on);
  void ShowDebugButton();

  eng::Ref<UIControls> _controls;
  eng::Ref<eng::CanvasGroup> _group;
  UICrosshairSet _crosshairs;
  World::LevelInfo _info;
  bool _uiReady = false;
  bool _canStartGame = false;
  bool _canExit = true;
  UIDisplayOrder _nextUI = UIDisplayOrder::None;
  eng::ScopedConnection gameReady_;
  eng::ScopedConnection statusChanged_;
  eng::ScopedConnection playerCreated_;
  eng::ScopedConnection weaponUpdated_;
  eng::ScopedConnection storeReady_;
  eng::ScopedConnection zoomLevels_;
};
