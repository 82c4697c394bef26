#include "world/GoTo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "world/ActorScene.h"
#include "world/Mover.h"

namespace {

using eng::Vector3;

class GoToTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    MakeYard();
    MakePoints({});
  }

  static Actor* Going(std::unique_ptr<BaseBehaviour> behaviour) {
    return StartWith(std::move(behaviour), {2.5f, 0, 2.5f});
  }
};

// To a position, to a transform (where it stands at the start), and to a place walled off: each
// completes when its path ends, arrived or not, and the list moves on.
TEST_F(GoToTest, CompletesWhenThePathEnds) {
  Pen({15.5f, 0, 15.5f}, 3);
  eng::GameObject* mark = eng::GameObject::Create("Mark");
  struct Case {
    std::string name;
    std::function<std::unique_ptr<BaseBehaviour>()> make;
    Vector3 endsAt;
  };
  const Case cases[] = {
      {"a position",
       [] {
         auto go = std::make_unique<GoTo<Vector3>>();
         go->position = {12.5f, 0, 4.5f};
         return go;
       },
       {12.5f, 0, 4.5f}},
      {"a transform",
       [mark] {
         mark->GetTransform()->SetPosition({1, 0, 1});
         auto go = std::make_unique<GoTo<eng::Transform>>();
         go->position = mark->GetTransform();
         mark->GetTransform()->SetPosition({6.5f, 0, 9.5f});  // moved before the start
         return go;
       },
       {6.5f, 0, 9.5f}},
      {"a walled-off place",
       [] {
         auto go = std::make_unique<GoTo<Vector3>>();
         go->position = {15.5f, 0, 15.5f};
         return go;
       },
       {2.5f, 0, 2.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor* actor = Going(c.make());
    BaseBehaviour* go = actor->GetCurrentBehaviour();
    EXPECT_TRUE(go->IsValid());
    Run(0.5f);
    EXPECT_FALSE(go->IsCompleted() && actor->CurrentState() == Actor::State::Moving);
    Run(5);
    EXPECT_TRUE(go->IsCompleted());
    EXPECT_EQ(actor->BehaviourIndex(Actor::MentalState::Calm), 1);  // on to the fallback wait
    EXPECT_LT(Vector3::Distance(actor->GetTransform()->Position(), c.endsAt), 0.2f);
    eng::Destroy(actor->GetGameObject());
    StepFrames(1);
  }
}

// A transform target that is missing sends the actor nowhere (not to the origin): logged once,
// completed where it stands.
TEST_F(GoToTest, AMissingTargetCompletesWhereTheActorStands) {
  auto owned = std::make_unique<GoTo<eng::Transform>>();
  GoTo<eng::Transform>* go = owned.get();
  EXPECT_FALSE(go->IsValid());
  Actor* actor = Going(std::move(owned));
  EXPECT_EQ(actor->CurrentState(), Actor::State::Standing);
  EXPECT_TRUE(go->IsCompleted());
  go->StartNext(*actor);
  Run(1);
  EXPECT_EQ(actor->BehaviourIndex(Actor::MentalState::Calm), 1);
  EXPECT_LT(Vector3::Distance(actor->GetTransform()->Position(), {2.5f, 0, 2.5f}), 0.01f);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("GoTo has no target! Enemy", eng::LogLevel::Error));
}

}  // namespace
