/*
 * Runs the whole start of the game, from the loading scene to the gameplay scene, and checks what
 * a player would find there. The fixture imitates separate runs of the program: a test puts a save
 * or SDK settings in the data folder, restarts the engine, begins the start and steps frames until
 * the gameplay scene is active. A scene-change handler notes the frames at which the two scenes
 * became active; the waiting loop and the timing checks both rest on these. Files must be in place
 * before the start begins, and each restart needs its own start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "core/GameResources.h"
#include "core/GameStartUp.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "core/ui/UIFader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Serializer.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "support/EngineTest.h"
#include "world/Level.h"
#include "world/World.h"

namespace {

using eng::LogLevel;

// The game started as `sniper` starts it, on the shipped content, in a fresh process on the
// test's data folder.
class StartUpTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NewProcess();
  }

  // What a phone keeps between runs is the data folder; everything else starts afresh.
  void NewProcess() {
    // The frame marks return to 0 because 0 means "not reached yet". With the marks of the
    // previous run left in place, RunUntilGameplay would return true without stepping a frame.
    eng::Engine::Shutdown();
    Restart(ShippedContent());
    loadingFrame = gameplayFrame = 0;
    changes = eng::SceneManager::activeSceneChanged.Subscribe([this](eng::Scene*, eng::Scene* now) {
      if (now->Name() == "Loading") loadingFrame = eng::Time::FrameCount();
      if (now->Name() == "Gameplay") gameplayFrame = eng::Time::FrameCount();
    });
  }

  // A failed assertion here leaves only this helper, not the test that called it, so tests still
  // have to assert on RunUntilGameplay.
  void Start(bool acceptConsent = false) {
    ASSERT_TRUE(GameStartUp::Begin(GameStartUp::Options{acceptConsent}));
  }

  // Steps until the gameplay scene is active, for at most `seconds`.
  bool RunUntilGameplay(double seconds = 10) {
    // Time is counted in frames of 1/60 s, so the default 10 s is at most 600 steps. The loop ends
    // on the frame where the handler sets gameplayFrame.
    const auto frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && gameplayFrame == 0; ++i)
      StepFrames(1);
    return gameplayFrame != 0;
  }

  // A save as an earlier run left it on disk.
  void StoreSaveText(const std::string& text) {
    // The text has to reach the disk before NewProcess, which shuts the engine down and keeps
    // nothing but the data folder. Call this before Start.
    eng::Prefs::SetString(SaveData::kPrefsKey, text);
    ASSERT_TRUE(eng::Prefs::Save());
    NewProcess();
  }

  // The temporary stream closes at the end of the statement, so the file is complete on return.
  // Tests call NewProcess afterwards, so that the start runs in an engine brought up with the file
  // in place.
  void WriteSdkSettings(const std::string& json) {
    std::ofstream(DataFolder() / "sdk_settings.json") << json;
  }

  static bool IsActive(const char* scene) {
    return eng::SceneManager::ActiveScene()->Name() == scene;
  }

  // Frame counts at which each scene became active in the current run; 0 until then.
  int64_t loadingFrame = 0;
  int64_t gameplayFrame = 0;
  eng::ScopedConnection changes;
};

TEST_F(StartUpTest, FirstStartHandsOverToGameplayWithANewSave) {
  Start();
  ASSERT_TRUE(RunUntilGameplay());
  // Shortest loading 2 s; the services are waited for at most 5 s more than that allows.
  const double seconds = static_cast<double>(gameplayFrame - loadingFrame) / 60.0;
  EXPECT_GE(seconds, 2.0);
  // The extra 1/60 s is one frame of slack: 300 frames are exactly 5 s, and the scene may change
  // one frame later.
  EXPECT_LE(seconds, 5.0 + 1.0 / 60.0);
  EXPECT_TRUE(TelvKit::isInitialized());

  ASSERT_TRUE(Var::save.has_value());
  EXPECT_EQ(Var::save->level, 1);
  EXPECT_NE(The::Resources.Get(), nullptr);
  EXPECT_NE(The::UI.Get(), nullptr);
  EXPECT_NE(The::TopUI.Get(), nullptr);
  EXPECT_NE(The::UICamera.Get(), nullptr);
  EXPECT_NE(The::Currency.Get(), nullptr);
  // The check above lets the test continue on null; this one stops it before the next line
  // dereferences the pointer.
  ASSERT_NE(The::UI.Get(), nullptr);
  EXPECT_NE(The::UI->GetHeader(Headers::Currency), nullptr);
  EXPECT_NE(UIFader::Instance.Get(), nullptr);
  EXPECT_NE(eng::GameObject::Find("[TelvKit]"), nullptr);
  EXPECT_TRUE(log.Contains("scene \"Loading\" loaded", LogLevel::Info));
  EXPECT_TRUE(log.Contains("TelvKit: init state 4", LogLevel::Info));
  EXPECT_TRUE(log.Contains("scene \"Gameplay\" loaded", LogLevel::Info));
  EXPECT_TRUE(log.Contains("New saved game created", LogLevel::Info));
  EXPECT_FALSE(log.Contains("Missing", LogLevel::Error));
}

TEST_F(StartUpTest, StoredSaveIsReadWithItsValues) {
  SaveData stored;
  stored.level = 7;
  stored.cash = 1234;
  stored.gems = 56;
  stored.keys = 2;
  stored.world.current_world_index = 6;
  // The text comes from the game's own serializer, so fields not set here are stored with their
  // defaults.
  StoreSaveText(eng::ToJson(stored).dump());
  Start();
  ASSERT_TRUE(RunUntilGameplay());
  ASSERT_TRUE(Var::save.has_value());
  EXPECT_EQ(Var::save->level, 7);
  EXPECT_EQ(Var::save->cash, 1234);
  EXPECT_EQ(Var::save->gems, 56);
  EXPECT_EQ(Var::save->keys, 2);
  EXPECT_EQ(Var::save->world.current_world_index, 6);
  EXPECT_TRUE(log.Contains("Saved game read: level 7, cash 1234, gems 56", LogLevel::Info));
}

TEST_F(StartUpTest, CorruptedSaveIsKeptUnderTheBackupKey) {
  // The closing brace is missing, so the text does not parse. Level 40 must not leak into the new
  // save, which starts at level 1.
  const std::string corrupted = R"({"level": 40, "cash": 99)";
  StoreSaveText(corrupted);
  Start();
  ASSERT_TRUE(RunUntilGameplay());
  ASSERT_TRUE(Var::save.has_value());
  EXPECT_EQ(Var::save->level, 1);
  EXPECT_TRUE(log.Contains("could not be read", LogLevel::Error));
  StepFrames(1);
  // The next run finds the old text on disk.
  NewProcess();
  EXPECT_EQ(eng::Prefs::GetString(SaveData::kBackupKey), corrupted);
}

TEST_F(StartUpTest, RequiredConsentHoldsTheLoadingSceneUntilAccepted) {
  WriteSdkSettings(R"({"consent": {"required": true, "answer": "none"}})");
  NewProcess();
  Start();
  // The wait runs its full 600 frames. That is twice the 5 s bound of a normal first start, so
  // slow services cannot explain the hold.
  EXPECT_FALSE(RunUntilGameplay(10));
  EXPECT_TRUE(IsActive("Loading"));
  const eng::GameObject* consent = eng::GameObject::Find("TelvKitGdprCanvas");
  ASSERT_NE(consent, nullptr);
  EXPECT_TRUE(consent->ActiveSelf());

  NewProcess();
  // The settings file still requires consent and gives no answer; accepting through the start
  // options is the only difference from the run above.
  Start(true);
  ASSERT_TRUE(RunUntilGameplay(10));
  EXPECT_TRUE(log.Contains("publisher SDK: consent granted", LogLevel::Info));
}

TEST_F(StartUpTest, ConsentAnsweredInAnEarlierRunHoldsNothing) {
  WriteSdkSettings(R"({"consent": {"required": true, "answer": "grant"}})");
  NewProcess();
  Start();
  ASSERT_TRUE(RunUntilGameplay());
  NewProcess();
  // The first run opened the way to gameplay by answering; its lines are dropped so that the check
  // below sees the second run alone.
  log.Clear();
  Start();
  ASSERT_TRUE(RunUntilGameplay());
  EXPECT_FALSE(log.Contains("publisher SDK: consent screen open", LogLevel::Info));
  // 120 frames are the shortest loading time of 2 s, so consent added not a single frame.
  EXPECT_EQ(gameplayFrame - loadingFrame, 120);
}

// The gameplay scene loads the level of the saved game into its level root and scans its grid.
TEST_F(StartUpTest, TheSavedLevelIsLoadedIntoTheGameplayScene) {
  Start();
  ASSERT_TRUE(RunUntilGameplay());
  // RunUntilGameplay returns as soon as the scene is active; the level is checked two frames
  // later.
  StepFrames(2);
  ASSERT_NE(The::Gameplay.Get(), nullptr);
  EXPECT_TRUE(The::Gameplay->IsLevelLoaded());
  const World* world = The::Gameplay->GetWorld();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->GetLevel(), nullptr);
  EXPECT_EQ(world->GetLevel()->GetGameObject()->Name(), "Level_1_1");
  EXPECT_TRUE(
      log.Contains("Level chosen: Level_1_1 for slot 1 (Normal) of world 1", LogLevel::Info));
  EXPECT_TRUE(log.Contains("Grid of 160 x 160 nodes of 0.25 m", LogLevel::Info));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// A save that has just won the last level of world 1 goes on to world 2 and plays its first level.
TEST_F(StartUpTest, ASaveInTheSecondWorldPlaysItsFirstLevel) {
  SaveData stored;
  stored.level = 16;
  // Only the index says that world 1 is finished; the world number keeps its default. The start
  // itself has to move the save on, which the check for current_world 2 confirms.
  stored.world.current_world_index = 15;
  StoreSaveText(eng::ToJson(stored).dump());
  Start();
  ASSERT_TRUE(RunUntilGameplay());
  StepFrames(2);
  EXPECT_TRUE(
      log.Contains("Level chosen: Level_2_1 for slot 1 (Normal) of world 2", LogLevel::Info));
  EXPECT_TRUE(log.Contains("Level Levels/World_2/Level_2_1 loaded", LogLevel::Info));
  EXPECT_FALSE(log.Contains("didn't find level!", LogLevel::Info));
  EXPECT_EQ(Var::save->world.current_world, 2);
  EXPECT_TRUE(The::Gameplay->IsLevelLoaded());
  ASSERT_NE(The::Gameplay->GetWorld()->GetLevel(), nullptr);
  EXPECT_EQ(The::Gameplay->GetWorld()->GetLevel()->GetGameObject()->Name(), "Level_2_1");
}

}  // namespace
