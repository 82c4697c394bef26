#include "world/Interact.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "player/IInteractable.h"
#include "world/ActorScene.h"

namespace {

// A prop that counts its uses.
class Lever : public eng::Behaviour, public IInteractable {
  ENG_OBJECT(Lever, eng::Behaviour)

 public:
  int uses = 0;
  void Interact() override { ++uses; }
};

class InteractTest : public test::ActorScene {};

// Every prop still in the level is used once per start; a removed one is passed by; the
// behaviour completes after the step.
TEST_F(InteractTest, UsesThePropsStillThereAndCompletes) {
  Lever* first = eng::GameObject::Create("First")->AddComponent<Lever>();
  Lever* gone = eng::GameObject::Create("Gone")->AddComponent<Lever>();
  Lever* second = eng::GameObject::Create("Second")->AddComponent<Lever>();
  ActorBehaviour* lists = MakeLists();
  auto owned = std::make_unique<Interact>();
  Interact* interact = owned.get();
  for (Lever* lever : {first, gone, second})
    interact->interactables.emplace_back(lever);
  lists->calm.push_back(std::move(owned));
  Actor* actor = MakeActor({1, 0, 1}, lists);
  eng::Destroy(gone->GetGameObject());
  StepFrames(1);
  actor->StartAI();
  EXPECT_EQ(first->uses, 1);
  EXPECT_EQ(second->uses, 1);
  EXPECT_EQ(actor->BehaviourIndex(Actor::MentalState::Calm), 0);
  actor->GameUpdate(0.1f);
  EXPECT_EQ(actor->BehaviourIndex(Actor::MentalState::Calm), 1);
  interact->StartNext(*actor);
  EXPECT_EQ(first->uses, 2);
}

}  // namespace

ENG_REGISTER(Lever)
