#include "core/Gameplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "core/ui/UIFader.h"
#include "core/ui/UIPanel.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "meta/UILevelCompleted.h"
#include "meta/UILevelFailed.h"
#include "monetization/Purchaser.h"
#include "monetization/PurchasesController.h"
#include "monetization/TelvKit.h"
#include "player/Player.h"
#include "tween/Tweens.h"
#include "world/World.h"

namespace {

using eng::LogLevel;

// The shipped gameplay scene, started as the loading scene hands over to it.
class GameplayTest : public test::GameFixture {
 protected:
  void StartScene() {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
    StepFrames(2);
    gameplay = The::Gameplay.Get();
    ASSERT_NE(gameplay, nullptr);
  }

  // The shipped screen of the id.
  static UIPanel* Screen(UI id) {
    UIPanel* panel = The::UI->GetPanel<UIPanel>(id);
    EXPECT_NE(panel, nullptr) << static_cast<int>(id);
    return panel;
  }

  static void Raise(ObjectivesStatus status) {
    GameEvents::onGameStatusChanged.Raise(status, ObjectivesStatusData{});
  }

  static bool Shown(const UIPanel* panel) { return panel->GetGameObject()->ActiveSelf(); }

  // Counts the onSlowMo raises and keeps the last scale.
  struct SlowMoLog {
    int raises = 0;
    float last = -1;
    eng::ScopedConnection connection = GameEvents::onSlowMo.Subscribe([this](float scale) {
      ++raises;
      last = scale;
    });
  };

  Gameplay* gameplay = nullptr;
};

TEST_F(GameplayTest, StartsTheLevelOfTheSaveInTheShippedScene) {
  StartScene();
  EXPECT_EQ(eng::Time::targetFrameRate, 60);
  ASSERT_TRUE(Var::save.has_value());
  // The registry came first: every gun has its record.
  EXPECT_FALSE(Var::save->arsenal.guns.empty());
  EXPECT_TRUE(log.Contains("New saved game created: level 1", LogLevel::Info));
  // The store products are registered, and the store is asked to come up with them.
  EXPECT_TRUE(PurchasesController::initialized);
  EXPECT_EQ(Purchaser::Instance()->products.size(), 9u);
  World* world = gameplay->GetWorld();
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(gameplay->IsLevelLoaded());
  EXPECT_EQ(world->Info().currentLevel, "Level_1_1");
  EXPECT_TRUE(log.Contains("Level Levels/World_1/Level_1_1 loaded", LogLevel::Info));
  EXPECT_TRUE(log.Contains("Grid of 160 x 160 nodes", LogLevel::Info));
  EXPECT_EQ(gameplay->Status(), ObjectivesStatus::None);
  // The level's player spot placed the player, so the screen clears.
  const Player* player = eng::GameObject::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetTransform()->Parent()->GetGameObject()->Name(), "PlayerSpot_1");
  EXPECT_FALSE(UIFader::Instance->start);
  EXPECT_EQ(UIFader::Instance->img->GetColor().a, 0);
  // The lobby opened at once, with everything it asks for.
  for (const eng::LogLine& line : log.Lines()) {
    if (line.level == LogLevel::Error) {
      EXPECT_EQ(line.text.find("Missing"), std::string::npos) << line.text;
    }
  }
  EXPECT_TRUE(log.Contains("Lobby of level 1 (Level_1_1)", LogLevel::Info));

  // A reload makes a new controller, which takes The::Gameplay; the save stays.
  // By instance id: the new controller may take the freed place of the old one.
  SaveData* save = &*Var::save;
  const uint64_t before = gameplay->InstanceId();
  Gameplay::Restart();
  StepFrames(2);
  ASSERT_NE(The::Gameplay.Get(), nullptr);
  EXPECT_NE(The::Gameplay->InstanceId(), before);
  EXPECT_EQ(&*Var::save, save);
  // The store came up once for the process, through the reload.
  StepSeconds(0.6);
  EXPECT_TRUE(Purchaser::IsInitialized());
  EXPECT_FALSE(log.Contains("store: already started", LogLevel::Warning));
}

// The registry must come before the controller, whose creation loads the save with its guns;
// each new controller takes The::Gameplay from the one before.
TEST_F(GameplayTest, TheRegistryComesFirstAndTheNewestControllerIsTheOne) {
  auto* first = eng::GameObject::Create("Controller")->AddComponent<Gameplay>();
  EXPECT_TRUE(log.Contains("Missing resource registry", LogLevel::Error));
  EXPECT_TRUE(Var::save->arsenal.guns.empty());
  EXPECT_EQ(The::Gameplay.Get(), first);
  auto* second = eng::GameObject::Create("Controller")->AddComponent<Gameplay>();
  EXPECT_EQ(The::Gameplay.Get(), second);
  StepFrames(1);
  EXPECT_TRUE(
      log.Contains("Missing world: the gameplay scene has no level loader", LogLevel::Error));
}

TEST_F(GameplayTest, TimeScaleAndThePhysicsStep) {
  StartScene();
  SlowMoLog slowMo;
  struct Case {
    float scale;
    float step;
  };
  for (const Case& c : {Case{1, 0.02f}, Case{0.5f, 0.01f}, Case{0.2f, 0.004f}, Case{0, 0.02f}}) {
    Gameplay::SetScale(c.scale);
    EXPECT_EQ(eng::Time::timeScale, c.scale);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime, c.step) << c.scale;
  }
  EXPECT_EQ(slowMo.raises, 0);
  Gameplay::SetTimeScale(0.3f);
  EXPECT_EQ(slowMo.raises, 1);
  EXPECT_EQ(slowMo.last, 0.3f);

  // Pause keeps a slow-motion scale exactly; neither call raises onSlowMo.
  Gameplay::Pause();
  EXPECT_EQ(eng::Time::timeScale, 0);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime, 0.02f);
  StepSeconds(1);
  Gameplay::Unpause();
  EXPECT_EQ(eng::Time::timeScale, 0.3f);
  EXPECT_EQ(slowMo.raises, 1);
}

// The time-scale ease runs on the scale it changes: the win's 0.4 s delay at 0.2 lasts 2 s.
TEST_F(GameplayTest, TheWinSlowsTimeAndEasesItBack) {
  StartScene();
  Raise(ObjectivesStatus::Win);
  EXPECT_EQ(eng::Time::timeScale, 0.2f);
  StepSeconds(1.9);
  EXPECT_EQ(eng::Time::timeScale, 0.2f);
  StepSeconds(1.5);
  EXPECT_EQ(eng::Time::timeScale, 1);
  EXPECT_TRUE(Gameplay::timeTween == eng::Tween() || !Gameplay::timeTween.IsActive());
}

TEST_F(GameplayTest, AWinAdvancesTheLevelAndSaves) {
  StartScene();
  const std::vector<std::string> before = Var::save->world.completed_levels;
  Raise(ObjectivesStatus::Win);
  EXPECT_EQ(gameplay->Status(), ObjectivesStatus::Win);
  EXPECT_EQ(Var::save->level, 2);
  EXPECT_EQ(Var::save->world.current_world_index, 1);
  EXPECT_EQ(Var::save->world.completed_levels, std::vector<std::string>{"Level_1_1"});
  EXPECT_EQ(Var::save->world.completed_levels_in_this_world, std::vector<std::string>{"Level_1_1"});
  EXPECT_EQ(Var::save->world.level_index[WorldInfo::Type::Bakery], 1);
  // Written: a new process reads the advanced save.
  EXPECT_TRUE(eng::Prefs::Save());
  NewProcess();
  CreateRegistry();
  Var::LoadGame();
  EXPECT_EQ(Var::save->level, 2);
}

// The rate popup comes one second after the win that reaches one past rate_popup_level, and the
// level-completed screen when it closes; when the publisher declines, that screen comes at once.
TEST_F(GameplayTest, TheRatePopupBeforeTheLevelCompletedScreen) {
  for (const bool agrees : {true, false}) {
    SCOPED_TRACE(agrees ? "the publisher agrees" : "the publisher declines");
    NewProcess();
    StartScene();
    UIPanel* rate = The::UI->GetPanel<UIPanel>(UI::RateUs);
    ASSERT_NE(rate, nullptr) << "the shipped rate panel";
    UIPanel* completed = Screen(UI::LevelCompleted);
    Var::save->level = TelvKit::gameConfig().rate_popup_level;
    if (!agrees) TelvKit::showCustomRateAppPopup();
    Raise(ObjectivesStatus::Win);
    eng::Time::timeScale = 0;  // the delay is unscaled
    StepSeconds(0.95);
    EXPECT_FALSE(Shown(rate));
    EXPECT_FALSE(Shown(completed));
    StepSeconds(0.1);
    EXPECT_EQ(Shown(rate), agrees);
    EXPECT_EQ(Shown(completed), !agrees);
    if (agrees) {
      rate->Hide();
      EXPECT_TRUE(Shown(completed));
    }
  }
}

TEST_F(GameplayTest, AMissingRatePanelStillLeadsToTheLevelCompletedScreen) {
  StartScene();
  eng::Destroy(The::UI->GetPanel<UIPanel>(UI::RateUs)->GetGameObject());
  StepFrames(1);
  The::UI->MapUI();
  UIPanel* completed = Screen(UI::LevelCompleted);
  Var::save->level = TelvKit::gameConfig().rate_popup_level;
  Raise(ObjectivesStatus::Win);
  StepSeconds(1.1);
  EXPECT_TRUE(log.Contains("Missing UI RateUs", LogLevel::Error));
  EXPECT_TRUE(Shown(completed));
}

TEST_F(GameplayTest, OnlyTheFirstResultOfALevelCounts) {
  StartScene();
  UIPanel* completed = Screen(UI::LevelCompleted);
  UIPanel* failed = Screen(UI::LevelFailed);
  Raise(ObjectivesStatus::Win);
  StepSeconds(0.5);
  // A debug win after the tracker's, then a loss: neither runs its sequence again.
  Raise(ObjectivesStatus::Win);
  Raise(ObjectivesStatus::LostKilled);
  StepSeconds(3);
  EXPECT_EQ(gameplay->Status(), ObjectivesStatus::Win);
  EXPECT_EQ(Var::save->level, 2);
  EXPECT_TRUE(Shown(completed));
  EXPECT_FALSE(Shown(failed));
  EXPECT_EQ(eng::Time::timeScale, 1);
  // The screen was told of the normal level just won: its way on is the next button.
  const auto* screen = dynamic_cast<UILevelCompleted*>(completed);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->levelText->GetText(), "MISSION 1");
  EXPECT_TRUE(screen->nextBtn->ActiveSelf());
  EXPECT_FALSE(screen->noThanks->ActiveSelf());
}

TEST_F(GameplayTest, ALossEasesTimeToAStopAndShowsTheFailedScreen) {
  StartScene();
  UIPanel* failed = Screen(UI::LevelFailed);
  eng::AudioPlayLog::Clear();
  Raise(ObjectivesStatus::LostEsacped);
  EXPECT_EQ(gameplay->Status(), ObjectivesStatus::LostEsacped);
  EXPECT_EQ(Var::save->level, 1);
  EXPECT_FALSE(eng::AudioPlayLog::Entries().empty());
  StepSeconds(0.45);
  EXPECT_FALSE(Shown(failed));
  StepSeconds(0.1);
  EXPECT_TRUE(Shown(failed));
  EXPECT_EQ(dynamic_cast<UILevelFailed*>(failed)->reason->GetText(), "TARGET ESCAPED");
  const float early = eng::Time::timeScale;
  EXPECT_LT(early, 1);
  StepSeconds(5);
  EXPECT_LT(eng::Time::timeScale, early);
  EXPECT_LT(eng::Time::timeScale, 0.05f);
}

TEST_F(GameplayTest, LeavingTheApplicationSavesAndReturningDoesNot) {
  StartScene();
  Var::save->cash = 4321;
  eng::Lifecycle::SendApplicationPause(true);
  EXPECT_NE(eng::Prefs::GetString(SaveData::kPrefsKey).find("4321"), std::string::npos);
  Var::save->cash = 99;
  eng::Lifecycle::SendApplicationPause(false);
  EXPECT_EQ(eng::Prefs::GetString(SaveData::kPrefsKey).find("\"cash\":99"), std::string::npos);
}

TEST_F(GameplayTest, TheFadeRestartsTheSceneAndNextFrameWaitsInRealTime) {
  StartScene();
  int calls = 0;
  eng::Time::timeScale = 0;
  Gameplay::NextFrame([&calls] { ++calls; });
  StepSeconds(0.09);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.02);
  EXPECT_EQ(calls, 1);

  eng::Time::timeScale = 1;
  Var::save->cash = 777;
  int loads = 0;
  eng::ScopedConnection loaded =
      eng::SceneManager::activeSceneChanged.Subscribe([&loads](eng::Scene*, eng::Scene* now) {
        if (now->Name() == "Gameplay") ++loads;
      });
  Gameplay::RestartWithFade();
  EXPECT_EQ(UIFader::Instance->fadeDamp, 6.5f);
  StepSeconds(3);
  EXPECT_EQ(loads, 1);
  EXPECT_NE(eng::Prefs::GetString(SaveData::kPrefsKey).find("777"), std::string::npos);
}

TEST_F(GameplayTest, AdvertisementHooks) {
  UseRemote(eng::Json::object());
  StartScene();
  bool called = false;
  Gameplay::ShowRewarded("ad_rewarded_upgrade_missing", [&called](bool) { called = true; });
  StepSeconds(1);
  EXPECT_EQ(called, Gameplay::IsRewardedAvailable("ad_rewarded_upgrade_missing"));
}

}  // namespace
