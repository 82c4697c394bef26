#include "world/GoToCover.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "world/ActorScene.h"

namespace {

using eng::Vector3;

class GoToCoverTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    MakeYard();
  }

  static Actor* TakingCover(const Vector3& at, CoverPoint* authored = nullptr) {
    auto cover = std::make_unique<GoToCover>();
    cover->predefinedCover = authored != nullptr;
    cover->cover = authored;
    return StartWith(std::move(cover), at);
  }

  static GoToCover* Behaviour(const Actor* actor) {
    return dynamic_cast<GoToCover*>(actor->GetCurrentBehaviour());
  }

  static CoverPoint* CoverAt(const Vector3& at) {
    for (CoverPoint* c : eng::GameObject::FindObjectsOfType<CoverPoint>()) {
      if (Vector3::Distance(c->GetTransform()->Position(), at) < 0.01f) return c;
    }
    return nullptr;
  }

  POIPoints* poip = nullptr;
};

// Which cover an actor at (2.5, 2.5) runs to: the authored one while free, else the nearest free
// one that any behaviour may take and that the graph connects with the actor; none leaves it
// aiming where it stands.
TEST_F(GoToCoverTest, TheCoverChosenAndTheAimInIt) {
  const Vector3 from{2.5f, 0, 2.5f};
  const Vector3 penned{5.5f, 0, 5.5f};    // nearest, but walled off
  const Vector3 reserved{2.5f, 0, 7.5f};  // near, kept for authored use
  const Vector3 near{9.5f, 0, 2.5f};
  const Vector3 far{17.5f, 0, 17.5f};
  Pen(penned, 1);
  struct Case {
    std::string name;
    Vector3 authored;  // zero: none
    std::vector<Vector3> takenBefore;
    Vector3 endsAt;
  };
  const std::vector<Case> cases = {
      {"nearest reachable random cover", {}, {}, near},
      {"the authored one, though farther", far, {}, far},
      {"the authored one taken: nearest free random", reserved, {reserved}, near},
      {"an authored cover not random is still taken", reserved, {}, reserved},
      {"every reachable random cover taken: aims where it stands", {}, {near, far}, from},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (director != nullptr) eng::Destroy(director->GetGameObject());
    StepFrames(1);
    poip = MakePoints({}, {penned, reserved, near, far});
    CoverAt(reserved)->canBeRandom = false;
    for (const Vector3& taken : c.takenBefore)
      poip->UseCover(CoverAt(taken));
    CoverPoint* authored = c.authored != Vector3::zero() ? CoverAt(c.authored) : nullptr;
    Actor* actor = TakingCover(from, authored);
    GoToCover* behaviour = Behaviour(actor);
    ASSERT_NE(behaviour, nullptr);
    const bool walks = c.endsAt != from;
    EXPECT_EQ(behaviour->IsCompleted(), !walks);
    if (walks) {
      EXPECT_FALSE(poip->IsCoverAvailable(CoverAt(c.endsAt)));  // taken as it sets off
    }
    Run(8);
    EXPECT_TRUE(behaviour->IsCompleted());
    EXPECT_EQ(actor->CurrentState(), Actor::State::Aiming);
    EXPECT_LT(Vector3::Distance(actor->GetTransform()->Position(), c.endsAt), 0.2f);
    eng::Destroy(actor->GetGameObject());
  }
}

// Two actors asking at once never share a cover.
TEST_F(GoToCoverTest, TwoActorsNeverShareACover) {
  poip = MakePoints({}, {{9.5f, 0, 2.5f}, {12.5f, 0, 2.5f}});
  Actor* first = TakingCover({2.5f, 0, 2.5f});
  Actor* second = TakingCover({3.5f, 0, 2.5f});
  Run(6);
  EXPECT_TRUE(poip->UntakenCover().empty());
  EXPECT_GT(
      Vector3::Distance(first->GetTransform()->Position(), second->GetTransform()->Position()),
      2.5f);
}

}  // namespace
