#include "world/POIPoints.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "nav/Seeker.h"
#include "world/ActorScene.h"
#include "world/InteractableObject.h"
#include "world/Route.h"

namespace {

using eng::Vector3;

class POIPointsTest : public test::ActorScene {
 protected:
  template <class T>
  static T* Marker(const char* name, eng::Transform* parent, const Vector3& at) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    g->GetTransform()->SetPosition(at);
    return g->AddComponent<T>();
  }
};

// The level's markers, collected as the editor does: points under "POI", every cover, the general
// exits only. Covers are handed out once each; the exits' places are read once.
TEST_F(POIPointsTest, CoversAreHandedOutOnceAndExitsReadOnce) {
  eng::GameObject* level = eng::GameObject::Create("Level");
  auto* poi = level->AddComponent<POIPoints>();
  eng::Transform* markers = eng::GameObject::Create("POI", level->GetTransform())->GetTransform();
  Marker<PointOfInterest>("Bench", markers, {1, 0, 1});
  CoverPoint* covers[] = {Marker<CoverPoint>("Cover_1", markers, {2, 0, 2}),
                          Marker<CoverPoint>("Cover_2", level->GetTransform(), {3, 0, 3})};
  Marker<ExitPoint>("Exit", markers, {9, 0, 9});
  Marker<ExitPoint>("Objective", level->GetTransform(), {5, 0, 9})->exclusiveToObjective = true;
  poi->CollectPOI();
  EXPECT_EQ(poi->points.size(), 3u);  // every marker under "POI", covers and exits too
  ASSERT_EQ(poi->cover.size(), 2u);
  ASSERT_EQ(poi->exits.size(), 1u);
  EXPECT_TRUE(POIPoints::IsListValid(poi->cover));

  EXPECT_TRUE(poi->IsCoverAvailable(covers[0]));
  std::set<CoverPoint*> taken = {poi->GetCover(), poi->GetCover()};
  EXPECT_EQ(taken, (std::set<CoverPoint*>{covers[0], covers[1]}));
  EXPECT_FALSE(poi->HasFreeCover());
  EXPECT_EQ(poi->GetCover(), nullptr);
  EXPECT_FALSE(poi->IsCoverAvailable(covers[0]));

  const std::vector<Vector3> exits = poi->GetExits();
  EXPECT_EQ(exits, std::vector<Vector3>{Vector3(9, 0, 9)});
  poi->exits.clear();
  EXPECT_EQ(poi->GetExits(), exits);

  Route escape;
  EXPECT_TRUE(escape.Validate(poi->exits[0].Get()));
  EXPECT_FALSE(escape.Validate(nullptr));
  EXPECT_FALSE(escape.Validate(covers[0]));
  escape.type = Route::Type::Cover;
  EXPECT_TRUE(escape.Validate(covers[0]));
}

// A door that swings open frees the passage it blocked: the grid is scanned again over the space
// it left and the space it now takes, and a walk that had no way through finds one.
TEST_F(POIPointsTest, AnInteractableDoorReopensABlockedPath) {
  MakeYard(12);
  // A wall across the yard with a doorway at x 5..7, shut by the door.
  Wall("WallLeft", {2.5f, 1, 6.5f}, {5, 2, 1});
  Wall("WallRight", {9.5f, 1, 6.5f}, {5, 2, 1});
  eng::GameObject* door = Wall("Door", {6, 1, 6.5f}, {2, 2, 1});
  auto* interactable = door->AddComponent<InteractableObject>();
  interactable->animationTime = 0.5f;
  interactable->delay = 0.2f;
  interactable->interactState = InteractableObject::State{{9.5f, 1, 8.5f}, {1, 1, 1}, {0, 90, 0}};
  pathfinder->Scan();
  StepFrames(1);

  eng::GameObject* walker = eng::GameObject::Create("Walker");
  auto* seeker = walker->AddComponent<eng::Seeker>();
  int answers = 0;
  bool reached = false;
  auto ask = [&] {
    seeker->StartPath({6, 0, 2}, {{6, 0, 11}}, [&](const eng::Path& path) {
      ++answers;
      reached = !path.error;
    });
    StepFrames(2);
  };
  ask();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(reached);

  interactable->Interact();
  StepSeconds(0.6);  // still moving: nothing scanned yet
  ask();
  EXPECT_FALSE(reached);
  StepSeconds(0.3);
  EXPECT_TRUE(Vector3::Approximately(door->GetTransform()->Position(), {9.5f, 1, 8.5f}, 1e-3f));
  ask();
  EXPECT_EQ(answers, 3);
  EXPECT_TRUE(reached);
  // The door now stands where it swung to.
  const int node = pathfinder->Graph().NearestNode({9.5f, 0, 8.5f});
  EXPECT_FALSE(pathfinder->Graph().Walkable(node));
}

// Without an interaction pose nothing moves; an initial pose is taken when the object is made.
TEST_F(POIPointsTest, PosesOfAnInteractableObject) {
  eng::GameObject* barrier = eng::GameObject::Create("Barrier");
  barrier->SetActive(false);
  auto* interactable = barrier->AddComponent<InteractableObject>();
  interactable->initialState = InteractableObject::State{{1, 2, 3}, {2, 2, 2}, {0, 45, 0}};
  barrier->SetActive(true);
  EXPECT_EQ(barrier->GetTransform()->Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(barrier->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_NEAR(barrier->GetTransform()->EulerAngles().y, 45.0f, 1e-3f);
  interactable->Interact();
  StepSeconds(2);
  EXPECT_EQ(barrier->GetTransform()->Position(), (Vector3{1, 2, 3}));
}

}  // namespace
