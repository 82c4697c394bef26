// The screens a player reaches from the lobby of the shipped scene, every one by a finger on its
// button's place on the screen (or the back key) and closed again the same way: the inventory, the
// settings, the gem shop, the quit question, the no-ads purchase, then, once the level runs, the
// pause. And the headless player's own way past the pre-level popups to the start of a level.
#include <gtest/gtest.h>

#include <string>

#include "AutoPlayer.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/ui/UIController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "input/Keys.h"
#include "meta/UIGemShop.h"
#include "meta/UIInventory.h"
#include "meta/UIInventoryTopUI.h"
#include "monetization/TelvKit.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayScene.h"
#include "player/UIGameplay.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "world/AIDirector.h"

namespace {

class LobbyScreensTest : public test::PlayScene {
 protected:
  // The lobby of a level from the one on which every lobby button shows, with two sniper guns.
  void ToTheLobby() {
    StartGame();
    Var::save->level = 6;
    Var::save->world.current_world_index = 0;
    Var::save->arsenal.UnlockGun(Gun::Type::WA2000, *The::Resources->GetGunData(Gun::Type::WA2000));
    Var::save->arsenal.SelectGunForCategory(Gun::Category::Sniper, Gun::Type::AWP);
    StartLevel();
    panel = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
    for (int i = 0; i < 120 && panel->Step() != UIGameplay::UIDisplayOrder::Gameplay; ++i)
      StepFrames(1);
    ASSERT_EQ(panel->Step(), UIGameplay::UIDisplayOrder::Gameplay);
  }

  // A finger down and up on the one workable button of that name, where the screen shows it;
  // `within` narrows the search where several screens have a button of that name (the lobby's
  // mission card has a "Close" of its own).
  void Tap(const std::string& name, const eng::Transform* within = nullptr) {
    const eng::Button* target = nullptr;
    int found = 0;
    for (const eng::Button* button : eng::GameObject::FindObjectsOfType<eng::Button>()) {
      if (button->GetGameObject()->Name() == name && button->CanBeWorked() &&
          (within == nullptr || button->GetTransform()->IsChildOf(*within))) {
        target = button;
        ++found;
      }
    }
    ASSERT_EQ(found, 1) << "workable buttons named " << name;
    Press(target->GetComponent<eng::RectTransform>()->ScreenRect().Center());
    StepFrames(1);
    Lift();
    StepFrames(2);
  }

  static bool Open(UI id) {
    const UIPanel* screen = The::UI->GetPanel<UIPanel>(id);
    return screen != nullptr && screen->GetGameObject()->ActiveInHierarchy();
  }

  void Reached(const char* by, const char* screen) {
    eng::Log::Info("From the lobby: {} opens {}", by, screen);
  }

  UIGameplay* panel = nullptr;
};

TEST_F(LobbyScreensTest, EveryLobbyScreenOpensAndClosesByTaps) {
  ToTheLobby();
  Player* held = The::Director->GetPlayer();
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->CurrentGun()->GetData()->type, Gun::Type::AWP);

  Tap("Guns");
  ASSERT_TRUE(Open(UI::Inventory));
  Reached("the guns button", "the inventory");
  StepSeconds(0.5);
  Tap("Cell_2");
  Tap("Close", The::UI->GetPanel<UIInventory>(UI::Inventory)->TopUI()->GetTransform());
  EXPECT_FALSE(Open(UI::Inventory));
  EXPECT_EQ(The::Director->GetPlayer()->CurrentGun()->GetData()->type, Gun::Type::WA2000)
      << "the player holds the gun chosen";

  Tap("Settings");
  ASSERT_TRUE(Open(UI::Settings));
  Reached("the settings button", "the settings");
  EXPECT_FALSE(panel->CanStartGame());
  Tap("Haptics");
  EXPECT_FALSE(Var::save->settings.taptic_enabled);
  Tap("Close", The::UI->GetPanel<UIPanel>(UI::Settings)->GetTransform());
  EXPECT_FALSE(Open(UI::Settings));

  Tap("Shop");
  ASSERT_TRUE(The::Shop->GetGameObject()->ActiveInHierarchy());
  Reached("the shop button", "the gem shop");
  Tap("Exit");
  EXPECT_FALSE(The::Shop->GetGameObject()->ActiveInHierarchy());

  eng::Keys::Press(eng::Key::Escape);
  StepFrames(2);
  ASSERT_TRUE(Open(UI::Exit));
  Reached("the back key", "the quit question");
  Tap("No");
  EXPECT_FALSE(Open(UI::Exit));
  EXPECT_FALSE(eng::Application::QuitRequested());

  Tap("NoAds");
  StepSeconds(2);
  EXPECT_TRUE(TelvKit::isPremium());
  EXPECT_FALSE(panel->noAds->GetGameObject()->ActiveSelf());
  Reached("the no-ads button", "the store's purchase");

  EXPECT_TRUE(panel->CanStartGame());
  Press(panel->GetTransform()
            ->Find("StartTarget")
            ->GetComponent<eng::RectTransform>()
            ->ScreenRect()
            .Center());
  StepSeconds(1);
  ASSERT_TRUE(gameplay->IsGameRunning());
  Lift();
  StepFrames(2);
  Tap("Pause");
  ASSERT_TRUE(Open(UI::Pause));
  Reached("the pause button", "the pause");
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0);
  Tap("Resume");
  EXPECT_FALSE(Open(UI::Pause));
  EXPECT_GT(eng::Time::timeScale, 0);
}

// At the level of the no-ads offer the headless player declines it and starts the level.
TEST_F(LobbyScreensTest, TheHeadlessPlayerDeclinesTheOfferAndStartsTheLevel) {
  StartGame();
  Var::save->level = 10;
  Var::save->world.current_world_index = 0;
  StartLevel();
  AutoPlayer player;
  bool offered = false;
  for (int frame = 0; frame < 60 * 20 && !gameplay->IsGameRunning(); ++frame) {
    offered = offered || Open(UI::NoAdsOffer);
    player.Update();
    StepFrames(1);
  }
  EXPECT_TRUE(offered);
  EXPECT_TRUE(Var::save->player.no_ads_offer_displayed);
  EXPECT_FALSE(Open(UI::NoAdsOffer));
  EXPECT_TRUE(gameplay->IsGameRunning());
}

}  // namespace
