/*
 * Checks scene switching: when a requested load takes effect, which objects survive it, and how a
 * background load waits for permission. A load call only makes the request, and the switch happens
 * as frames are stepped, so the tests look at the state before and after StepFrames. Weak hold on
 * an object is through eng::Ref, which tests false once its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class SceneManagerTest : public test::EngineTest {};

eng::Ref<eng::GameObject> spawned;

// Leaves something behind when it goes, as a death effect does.
class SpawnOnDestroy : public eng::Behaviour {
  ENG_OBJECT(SpawnOnDestroy, eng::Behaviour)

 public:
  bool chain = false;  // the spawned object spawns again when it goes, without end

  void OnDestroy() override {
    spawned.Reset(eng::GameObject::Create("Spawned"));
    // The new object carries the same component with chain set, so destroying it creates yet
    // another.
    if (chain) spawned->AddComponent<SpawnOnDestroy>()->chain = true;
  }
};

TEST_F(SceneManagerTest, SingleModeLoadSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
  eng::GameObject* keep = eng::GameObject::Create("Keep");
  eng::SceneManager::DontDestroyOnLoad(keep);
  eng::Ref<eng::GameObject> gone(eng::GameObject::Create("Gone"));
  int changes = 0;
  eng::SceneManager::activeSceneChanged.Subscribe([&](eng::Scene*, eng::Scene* now) {
    ++changes;
    EXPECT_EQ(now->Name(), "Second");
  });
  ASSERT_TRUE(eng::SceneManager::LoadScene("Second"));
  // The request alone destroys nothing; the old scene stays whole until the frame is stepped.
  EXPECT_TRUE(gone);
  StepFrames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(eng::SceneManager::ActiveScene()->BuildIndex(), 1);
  EXPECT_NE(eng::GameObject::Find("SecondRoot/Child"), nullptr);
  EXPECT_NE(eng::GameObject::Find("Keep"), nullptr);
  EXPECT_FALSE(eng::SceneManager::LoadScene(7));
  EXPECT_FALSE(eng::SceneManager::LoadScene("Nowhere"));
}

TEST_F(SceneManagerTest, ObjectsMadeWhileTheOldSceneGoesAreDestroyedWithIt) {
  for (const bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "endless" : "once");
    eng::GameObject::Create("Dying")->AddComponent<SpawnOnDestroy>()->chain = chain;
    ASSERT_TRUE(eng::SceneManager::LoadScene(chain ? "First" : "Second"));
    StepFrames(1);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(eng::GameObject::Find("Spawned"), nullptr);
    // Both counts must agree, so no object is left alive in one list and absent from the other.
    EXPECT_EQ(eng::Lifecycle::ObjectCount(), eng::GameObject::AllObjects(true).size());
    // Endless spawning has to be cut off, which logs one error; a single spawn is cleaned up
    // without any.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), chain ? 1u : 0u);
  }
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto load = eng::SceneManager::LoadSceneAsync("First");
  ASSERT_NE(load, nullptr);
  // Set before the first frame is stepped, or the load could finish and activate at once.
  load->allowSceneActivation = false;
  bool completed = false;
  load->OnCompleted([&] { completed = true; });
  StepFrames(10);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(eng::GameObject::Find("FirstRoot"), nullptr);
  load->allowSceneActivation = true;
  StepFrames(1);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_NE(eng::GameObject::Find("FirstRoot"), nullptr);
}

}  // namespace
