#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class SceneManagerTest : public test::EngineTest {};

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

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto load = eng::SceneManager::LoadSceneAsync("First");
  ASSERT_NE(load, nullptr);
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
