/*
 * Checks how a singleton finds, makes and gives up its instance. `Instance()` takes a component
 * already in the scene or makes an object for one, and after a quit or the instance's destruction
 * it answers null. Each component registers itself through `Claim()` in `Awake`.
 */
#include "core/util/Singleton.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Lifecycle.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"

namespace {

class Store : public Singleton<Store> {
  ENG_OBJECT(Store, Singleton<Store>)

 public:
  bool claimed = false;

 protected:
  // Keeps the answer of `Claim()`: true for the first copy, false for one that wakes while the
  // first is live.
  void Awake() override { claimed = Claim(); }
};

class SingletonTest : public test::EngineTest {};

TEST_F(SingletonTest, MakesOneSurvivingInstanceOrTakesTheLiveOne) {
  Store* made = Singleton<Store>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject()->Name(), "Store (Singleton)");
  EXPECT_EQ(Singleton<Store>::Instance(), made);
  EXPECT_EQ(made->GetGameObject()->GetScene(), eng::SceneManager::LoadedScenes().back());
}

TEST_F(SingletonTest, FindsAnInstanceAlreadyInTheScene) {
  Store* placed = eng::GameObject::Create("Purchaser")->AddComponent<Store>();
  EXPECT_EQ(Singleton<Store>::Instance(), placed);
}

TEST_F(SingletonTest, AfterQuitAnswersNullWithAWarningAndMakesNothing) {
  Singleton<Store>::Instance();
  eng::Lifecycle::SendApplicationQuit();
  // Counted after the quit, so an equal count later shows that the refused call made no object.
  const size_t objects = eng::Lifecycle::ObjectCount();
  EXPECT_EQ(Singleton<Store>::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("[Singleton] Instance 'Store' already destroyed. Returning null.",
                           eng::LogLevel::Warning));
  EXPECT_EQ(eng::Lifecycle::ObjectCount(), objects);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedAnswersNull) {
  eng::Destroy(Singleton<Store>::Instance()->GetGameObject());
  StepFrames(1);
  EXPECT_EQ(Singleton<Store>::Instance(), nullptr);
}

TEST_F(SingletonTest, ALaterCopyThatLeavesKeepsTheFirstInstance) {
  Store* first = eng::GameObject::Create("First")->AddComponent<Store>();
  Store* copy = eng::GameObject::Create("Copy")->AddComponent<Store>();
  EXPECT_TRUE(first->claimed);
  EXPECT_FALSE(copy->claimed);
  // The copy never held the claim, so its destruction must not clear the first one's.
  eng::Destroy(copy->GetGameObject());
  StepFrames(1);
  EXPECT_EQ(Singleton<Store>::Instance(), first);
}

}  // namespace
