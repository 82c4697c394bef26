#include "player/UIGameplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "input/Keys.h"
#include "meta/UIGemShop.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitConfig.h"
#include "player/Controls.h"
#include "player/PlayScene.h"
#include "player/Player.h"
#include "player/UICrosshair.h"
#include "player/hud/UIControls.h"
#include "player/hud/UIPlayerHealthbar.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkSettings.h"
#include "ui/RectTransform.h"
#include "world/WorldInfo.h"

namespace {

using eng::GameObject;
using Order = UIGameplay::UIDisplayOrder;

// A screen of a later part of the game, as the framework files it: it records when it shows.
class Popup : public UIPanel {
  ENG_OBJECT(Popup, UIPanel)

 public:
  static inline std::vector<UI> shown;

  void Show() override {
    shown.push_back(type);
    UIPanel::Show();
  }
};

}  // namespace

ENG_REGISTER(Popup)

namespace {

// The save a level starts from; the first level of world 1 is played whatever the level number.
struct Save {
  int level = 1;
  int keys = 0;
  int phones = 0;
  int noAdsCooldown = -1;
  bool assaultUnlocked = false;
  bool noAdsDisplayed = false;
};

class UIGameplayTest : public test::PlayScene {
 protected:
  void Prepare(const Save& s) {
    if (!Var::save) StartGame();
    SaveData& save = *Var::save;
    save.level = s.level;
    save.keys = s.keys;
    save.phones = s.phones;
    save.cooldowns.no_ads_offer_cooldown = s.noAdsCooldown;
    save.player.assault_type_unlocked = s.assaultUnlocked;
    save.player.no_ads_offer_displayed = s.noAdsDisplayed;
    save.world.current_world = 1;
    save.world.current_world_index = 0;
    save.world.level_index = {};
    save.world.current_level_name.clear();
  }

  // Loads the shipped scene and, before the level's first frame, files stand-ins for the screens
  // under `present` (in place of the scene's own); steps until the panel has started. With
  // stand-ins the shipped popups of the chain leave the interface, so the case alone says which the
  // scene has.
  void Start(const std::vector<UI>& present = {}) {
    if (!Var::save) StartGame();
    Popup::shown.clear();
    ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
    StepFrames(1);
    ASSERT_NE(The::Gameplay.Get(), nullptr);
    ASSERT_FALSE(The::Gameplay->IsGameReady()) << "the stand-ins come too late";
    if (!present.empty()) {
      for (UI id : {UI::ChestRoom, UI::GemChestRoom, UI::NewTypeUnlocked, UI::NoAdsOffer}) {
        if (UIPanel* shipped = The::UI->GetPanel<UIPanel>(id))
          shipped->GetTransform()->SetParent(nullptr);
      }
    }
    for (UI id : present) {
      if (UIPanel* own = The::UI->GetPanel<UIPanel>(id)) {
        own->GetTransform()->SetParent(nullptr);
        eng::Destroy(own->GetGameObject());
      }
      GameObject* o =
          GameObject::Create(eng::EnumReflection::NameOrNumber(id), The::UI->GetTransform());
      o->SetActive(false);
      o->AddComponent<Popup>()->type = id;
    }
    The::UI->MapUI();
    for (int i = 0; i < 30 && !The::Gameplay->IsGameReady(); ++i)
      StepFrames(1);
    ASSERT_TRUE(The::Gameplay->IsGameReady());
    gameplay = The::Gameplay.Get();
    controls = The::Controls.Get();
    panel = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
    ASSERT_NE(panel, nullptr);
  }

  // The open stand-in, if any.
  static Popup* Open() {
    for (Popup* p : GameObject::FindObjectsOfType<Popup>()) {
      if (p->GetGameObject()->ActiveSelf()) return p;
    }
    return nullptr;
  }

  // Closes each popup as it comes; the popups in the order they showed.
  std::vector<UI> CloseAll() {
    for (int i = 0; i < 8; ++i) {
      Popup* open = Open();
      if (open == nullptr) break;
      EXPECT_FALSE(panel->CanStartGame()) << "the chain holds while a popup is open";
      open->Hide();
      StepFrames(1);
    }
    return Popup::shown;
  }

  // The centre of the element on the screen, as a finger finds it.
  static eng::Vector2 OnScreen(const eng::Transform* t) {
    return t->GetGameObject()->GetComponent<eng::RectTransform>()->ScreenRect().Center();
  }

  eng::Vector2 StartTarget() const { return OnScreen(panel->GetTransform()->Find("StartTarget")); }

  // A finger down on the start target for a few frames, then lifted.
  void TapStart() {
    Press(StartTarget());
    StepFrames(3);
    Lift();
    StepFrames(2);
  }

  // The start target and then the open view, as a player trying to begin.
  void TryToStart() {
    TapStart();
    Press(View());
    StepFrames(3);
    Lift();
    StepFrames(1);
  }

  UIGameplay* panel = nullptr;
};

TEST_F(UIGameplayTest, TheShippedSceneWiresThePanelToTheGameAndRegistersItsScreens) {
  Start();
  EXPECT_EQ(controls->uiGameplay.Get(), panel);
  ASSERT_NE(panel->GetControls(), nullptr);
  EXPECT_EQ(panel->GetControls(), panel->GetComponentInChildren<UIControls>(true));
  // The player's health bar was handed the level's player by the panel.
  ASSERT_NE(panel->healthbar.Get(), nullptr);
  std::vector<std::string> screens;
  for (const auto& [id, registered] : The::UI->panels)
    screens.push_back(eng::EnumReflection::NameOrNumber(id));
  EXPECT_EQ(screens,
            (std::vector<std::string>{"Gameplay", "LevelCompleted", "LevelFailed", "Objectives",
                                      "Upgrades", "Settings", "SkinUnlocked", "RateUs", "ChestRoom",
                                      "Inventory", "NewTypeUnlocked", "NoAdsOffer", "Pause",
                                      "GemChestRoom", "Exit", "EpicSkinUnlocked"}));
  std::string list;
  for (const std::string& s : screens)
    list += " " + s;
  eng::Log::Info("Screens registered in the gameplay scene:{}", list);
}

struct ChainCase {
  Save save;
  // The screens the scene has besides its own.
  std::vector<UI> present;
  ShootingMode mode = ShootingMode::Sniper;
  // The popups shown, in order.
  std::vector<UI> shown;
  int keys = 0;
  int phones = 0;
  int noAdsCooldown = -1;
};

TEST_F(UIGameplayTest, ThePopupChainShowsItsPopupsInOrderAndSkipsThoseTheSceneLacks) {
  const std::vector<UI> all{UI::ChestRoom, UI::GemChestRoom, UI::NewTypeUnlocked, UI::NoAdsOffer};
  const std::vector<ChainCase> cases{
      // A new player: straight to the lobby.
      {{}, all, ShootingMode::Sniper, {}, 0, 0, -1},
      // Two keys open the chest room and are spent; one key waits for another.
      {{.keys = 2}, all, ShootingMode::Sniper, {UI::ChestRoom}, 0, 0, -1},
      {{.keys = 1}, all, ShootingMode::Sniper, {}, 1, 0, -1},
      // Three keys and a phone: the chest room, then the gem chest room.
      {{.keys = 3, .phones = 1},
       all,
       ShootingMode::Sniper,
       {UI::ChestRoom, UI::GemChestRoom},
       1,
       0,
       -1},
      // A room the scene lacks is skipped and costs nothing; the chain goes on past it.
      {{.keys = 2, .phones = 2}, {UI::NoAdsOffer}, ShootingMode::Sniper, {}, 2, 2, -1},
      {{.keys = 2, .phones = 1},
       {UI::GemChestRoom},
       ShootingMode::Sniper,
       {UI::GemChestRoom},
       2,
       0,
       -1},
      // The first automatic level announces the new category, once unlocked no more.
      {{}, all, ShootingMode::Automatic, {UI::NewTypeUnlocked}, 0, 0, -1},
      {{.assaultUnlocked = true}, all, ShootingMode::Automatic, {}, 0, 0, -1},
      {{}, all, ShootingMode::Explosive, {UI::NewTypeUnlocked}, 0, 0, -1},
      // The no-ads offer at its level, not before, not once displayed.
      {{.level = 10}, all, ShootingMode::Sniper, {UI::NoAdsOffer}, 0, 0, -1},
      {{.level = 9}, all, ShootingMode::Sniper, {}, 0, 0, -1},
      {{.level = 10, .noAdsDisplayed = true}, all, ShootingMode::Sniper, {}, 0, 0, -1},
      // An older player first seen past it waits three level advances; at 0 it shows.
      {{.level = 14}, all, ShootingMode::Sniper, {}, 0, 0, 3},
      {{.level = 14, .noAdsCooldown = 0}, all, ShootingMode::Sniper, {UI::NoAdsOffer}, 0, 0, 0},
      // Everything at once, in the chain's order; a missing first room changes nothing after it.
      {{.level = 10, .keys = 2, .phones = 1},
       all,
       ShootingMode::Automatic,
       {UI::ChestRoom, UI::GemChestRoom, UI::NewTypeUnlocked, UI::NoAdsOffer},
       0,
       0,
       -1},
      {{.level = 10, .keys = 2, .phones = 1},
       {UI::GemChestRoom, UI::NewTypeUnlocked, UI::NoAdsOffer},
       ShootingMode::Automatic,
       {UI::GemChestRoom, UI::NewTypeUnlocked, UI::NoAdsOffer},
       2,
       0,
       -1},
  };
  StartGame();
  for (size_t i = 0; i < cases.size(); ++i) {
    const ChainCase& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    Prepare(c.save);
    World::debugInfo.currentLevel = "Level_1_1";
    World::debugInfo.mode = c.mode;
    Start(c.present);
    if (HasFatalFailure()) return;
    EXPECT_EQ(CloseAll(), c.shown);
    EXPECT_EQ(panel->Step(), Order::Gameplay);
    EXPECT_TRUE(panel->CanStartGame());
    EXPECT_EQ(Var::save->keys, c.keys);
    EXPECT_EQ(Var::save->phones, c.phones);
    EXPECT_EQ(Var::save->cooldowns.no_ads_offer_cooldown, c.noAdsCooldown);
    // The gem chest room's phones are written at once.
    if (c.save.phones > 0 && c.phones == 0) {
      EXPECT_EQ(SaveData::Load().phones, 0);
    }
  }
}

TEST_F(UIGameplayTest, ThePlayersGunGetsItsCrosshairsAndTheFireButtonItsIcon) {
  struct Case {
    ShootingMode mode;
    eng::AssetRef<eng::Sprite> UIGameplay::*icon;
  };
  for (const Case& c :
       {Case{ShootingMode::Sniper, nullptr}, Case{ShootingMode::Automatic, &UIGameplay::autoImg},
        Case{ShootingMode::Explosive, &UIGameplay::explImg}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Prepare({});
    World::debugInfo.currentLevel = "Level_1_1";
    World::debugInfo.mode = c.mode;
    Start();
    if (HasFatalFailure()) return;
    const Player* holder = eng::GameObject::FindObjectOfType<Player>();
    ASSERT_NE(holder, nullptr);
    const auto& made = panel->Crosshairs().Crosshairs();
    ASSERT_EQ(made.size(), 2u);
    for (const eng::Ref<UICrosshair>& crosshair : made) {
      EXPECT_EQ(crosshair->CurrentGun(), holder->CurrentGun());
      EXPECT_EQ(crosshair->GetTransform()->Parent(), panel->GetTransform()->Find("Crosshairs"));
    }
    // The scope up: the controls aim through the crosshair of the live view.
    Press(StartTarget());
    StepFrames(30);
    const UICrosshair* aim = controls->GetCrosshair();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim, panel->GetCrosshair());
    EXPECT_EQ(aim->type, The::Camera->GetCurrentCamType());
    EXPECT_TRUE(aim->GetGameObject()->ActiveSelf());
    Lift();
    StepFrames(2);
    const eng::Sprite* expected = c.icon != nullptr ? (panel->*c.icon).Get() : nullptr;
    EXPECT_EQ(panel->fireIcon->GetSprite(), expected);
  }
}

TEST_F(UIGameplayTest, AFingerOnTheStartTargetStartsTheLevelOnceTheLobbyShows) {
  Prepare({.level = 5});
  Start();
  EXPECT_FALSE(gameplay->IsGameRunning());
  for (const char* button : {"Guns", "Shop", "NoAds", "Settings"})
    EXPECT_TRUE(panel->GetTransform()->Find(button)->GetGameObject()->ActiveSelf()) << button;
  EXPECT_FALSE(panel->pause->GetGameObject()->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(panel->GetComponent<eng::CanvasGroup>()->Alpha(), 1);

  Press(StartTarget());
  StepFrames(20);
  EXPECT_TRUE(gameplay->IsGameRunning());
  EXPECT_EQ(controls->GetFocus(), Focus::Focused) << "the finger holds the scope up";
  EXPECT_TRUE(panel->pause->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(panel->settings->Interactable());
  Lift();
  StepSeconds(0.5);
  // The lobby buttons left the screen and hid.
  for (const char* button : {"Guns", "Shop", "NoAds", "CashOffer"})
    EXPECT_FALSE(panel->GetTransform()->Find(button)->GetGameObject()->ActiveSelf()) << button;
  EXPECT_FLOAT_EQ(panel->settings->Alpha(), 0);
}

TEST_F(UIGameplayTest, NoFingerStartsTheGameWhileAPopupOfTheChainIsOpen) {
  StartGame();
  Prepare({.keys = 2});
  Start({UI::ChestRoom});
  ASSERT_NE(Open(), nullptr);
  TryToStart();
  EXPECT_FALSE(gameplay->IsGameRunning());
  Open()->Hide();
  TapStart();
  EXPECT_TRUE(gameplay->IsGameRunning());
}

TEST_F(UIGameplayTest, TheStartTargetDoesNothingWhileAScreenCoversTheLobby) {
  const std::vector<UI> covering{UI::Settings, UI::Inventory, UI::NewTypeUnlocked, UI::NoAdsOffer};
  std::vector<UI> present = covering;
  present.push_back(UI::Objectives);
  Start(present);
  for (UI id : covering) {
    SCOPED_TRACE(eng::EnumReflection::NameOrNumber(id));
    The::UI->Show(id);
    TryToStart();
    EXPECT_FALSE(gameplay->IsGameRunning());
    The::UI->Hide(id);
  }
  panel->OnShop();
  ASSERT_TRUE(The::Shop->GetGameObject()->ActiveInHierarchy());
  TryToStart();
  EXPECT_FALSE(gameplay->IsGameRunning()) << "the gem shop covers the lobby";
  The::Shop->OnExit();
  // The objectives window, which the lobby opened, does not hold the start back.
  ASSERT_TRUE(
      GameObject::Find("UI")->GetTransform()->Find("Objectives")->GetGameObject()->ActiveSelf());
  TapStart();
  EXPECT_TRUE(gameplay->IsGameRunning());
}

TEST_F(UIGameplayTest, TheCancelButtonOfTheHudLowersTheScope) {
  Start();
  Press(StartTarget());
  StepFrames(20);
  ASSERT_EQ(controls->GetFocus(), Focus::Focused);
  eng::Button* cancel = panel->GetControls()->cancel->GetComponent<eng::Button>();
  ASSERT_NE(cancel, nullptr);
  ASSERT_TRUE(cancel->CanBeWorked());
  cancel->Click();
  EXPECT_EQ(controls->GetFocus(), Focus::Cancel);
}

TEST_F(UIGameplayTest, TheBackKeyExitsFromTheLobbyAndPausesTheLevelAsLeavingTheAppDoes) {
  struct Case {
    bool started;
    bool backKey;
    std::vector<UI> shown;
  };
  const std::vector<Case> cases{{false, true, {UI::Exit}},
                                {true, true, {UI::Pause}},
                                {false, false, {}},
                                {true, false, {UI::Pause}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.started ? "in the level, " : "in the lobby, ") +
                 (c.backKey ? "back key" : "application paused"));
    Start({UI::Exit, UI::Pause});
    if (HasFatalFailure()) return;
    if (c.started) TapStart();
    Popup::shown.clear();
    if (c.backKey) {
      eng::Keys::Press(eng::Key::Escape);
      StepFrames(1);
    } else {
      eng::Lifecycle::SendApplicationPause(true);
    }
    EXPECT_EQ(Popup::shown, c.shown);
  }
}

TEST_F(UIGameplayTest, TheLevelEndFadesThePanelAndHidesThePause) {
  Start();
  TapStart();
  ASSERT_TRUE(panel->pause->GetGameObject()->ActiveSelf());
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::LostKilled, {});
  EXPECT_FALSE(panel->pause->GetGameObject()->ActiveSelf());
  // The loss stops time; the fade runs on real time.
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(panel->GetComponent<eng::CanvasGroup>()->Alpha(), 0);
}

TEST_F(UIGameplayTest, TheBossRibbonShowsForTwoSecondsOfRealTimeAtTheStartOfABossLevel) {
  StartGame();
  // The first boss of world 1, played on the first level's ground.
  const std::vector<Level::Type>& slots = WorldInfo::GetCurrentWorldStructure().structure;
  const auto boss = std::find(slots.begin(), slots.end(), Level::Type::Boss);
  ASSERT_NE(boss, slots.end());
  ASSERT_TRUE(WorldInfo::bosses.has_value());
  const WorldInfo::StringList* bosses = WorldInfo::bosses->Find(WorldInfo::Type::Bakery);
  ASSERT_TRUE(bosses != nullptr && !bosses->list.empty());
  std::ifstream level(ShippedContent() / "Levels/World_1/Level_1_1.json");
  std::stringstream text;
  text << level.rdbuf();
  WriteContent("Levels/World_1/Boss_1/" + bosses->list[0], text.str());
  Prepare({.level = 5});
  Var::save->world.current_world_index = static_cast<int>(boss - slots.begin());
  Start();
  ASSERT_EQ(gameplay->GetWorld()->Info().type, Level::Type::Boss);
  GameObject* ribbon = panel->bossBanner.Get();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_FALSE(ribbon->ActiveSelf());
  TapStart();
  EXPECT_TRUE(ribbon->ActiveSelf());
  Gameplay::SetTimeScale(0.2f);
  StepSeconds(1.8);
  EXPECT_TRUE(ribbon->ActiveSelf());
  StepSeconds(0.3);
  EXPECT_FALSE(ribbon->ActiveSelf());
}

// The free-cash offer of the lobby, with an advertisement of every placement ready.
class UIGameplayCashTest : public UIGameplayTest {
 protected:
  void StartWithAds(const eng::Json& remote, bool adReady) {
    eng::PublisherSdkSettings settings;
    settings.startup.platform_seconds = 0;
    settings.startup.mediation_seconds = 0;
    settings.remote_config.delay_seconds = 0;
    settings.remote_config.game_settings = remote;
    settings.ads.load_seconds = 0;
    settings.ads.rewarded_available = adReady;
    eng::PublisherSdk::SetSettings(settings);
    TelvKit::init(TelvKitConfig{});
    for (int i = 0; i < 30 && !TelvKit::isRewardedAvailable(UIGameplay::kCashOfferPlacement); ++i)
      StepFrames(1);
    ASSERT_EQ(TelvKit::isRewardedAvailable(UIGameplay::kCashOfferPlacement), adReady);
    StartGame();
  }

  bool OfferShown() const { return panel->cashOffer->GetGameObject()->ActiveSelf(); }
};

struct CashCase {
  int level;
  int cooldown;
  int reward;
  bool adReady;
  bool shown;
  int cooldownAfter;
};

TEST_F(UIGameplayCashTest, TheOfferShowsWhenItsLevelCooldownRewardAndAdvertisementAllow) {
  const std::vector<CashCase> cases{
      // Shown: the next two starts go without it.
      {2, 0, 250, true, true, 2},
      {3, 2, 250, true, false, 1},
      {4, 1, 250, true, false, 0},
      // Below its level, without an advertisement, or switched off: the cooldown stays 0.
      {1, 0, 250, true, false, 0},
      {2, 0, 250, false, false, 0},
      {2, 0, 0, true, false, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const CashCase& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    if (i > 0) NewProcess();
    StartWithAds(eng::Json{{"ui_cash_offer_reward", c.reward}}, c.adReady);
    if (HasFatalFailure()) return;
    Prepare({.level = c.level});
    Var::save->cooldowns.cash_offer_cooldown = c.cooldown;
    Start();
    if (HasFatalFailure()) return;
    EXPECT_EQ(OfferShown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(panel->cashOfferText->GetText(), "+250");
    }
    EXPECT_EQ(Var::save->cooldowns.cash_offer_cooldown, c.cooldownAfter);
    // A late close of a popup leads nowhere: the offer is not counted again.
    panel->NextUI();
    EXPECT_EQ(Var::save->cooldowns.cash_offer_cooldown, c.cooldownAfter);
  }
}

TEST_F(UIGameplayCashTest, TheWatchedAdvertisementPaysTheCashAndTheButtonGoes) {
  StartWithAds(eng::Json::object(), true);
  Prepare({.level = 2});
  Var::save->cooldowns.cash_offer_cooldown = 0;
  Start();
  ASSERT_TRUE(OfferShown());
  const int cash = Var::save->cash;
  panel->cashOffer->Click();
  StepSeconds(3);
  EXPECT_EQ(Var::save->cash, cash + 250);
  EXPECT_EQ(SaveData::Load().cash, cash + 250);
  StepSeconds(0.5);
  EXPECT_FALSE(OfferShown());
}

}  // namespace
