#include "world/Shoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "world/ActorBehaviour.h"
#include "world/GunnerScene.h"
#include "world/ShootAtPlayerV2.h"

namespace {

using test::Gunner;

// A spot that places nothing; scripted shots aim through what lies below it.
class MarkSpot : public Spot {
  ENG_OBJECT(MarkSpot, Spot)

 public:
  void Initialize(AIDirector*, const World::LevelInfo&) override {}
};

// Something to shoot at, aimed at through a child of its own.
class Dummy : public eng::Behaviour, public IHittable {
  ENG_OBJECT(Dummy, eng::Behaviour)

 public:
  void OnHit(const ProjectileHitData&) override {}
  bool DestroysProjectile() override { return false; }
  eng::Transform* GetTarget() override { return GetTransform()->Find("Aim"); }
  bool IgnoreMultiHitCheck() override { return false; }
};

class ShootTest : public test::GunnerScene {
 protected:
  static Dummy* MakeDummy(const char* name) {
    eng::GameObject* obj = eng::GameObject::Create(name);
    eng::GameObject::Create("Aim", obj->GetTransform());
    return obj->AddComponent<Dummy>();
  }
  static std::vector<float> Times(const Gunner& g) {
    std::vector<float> times;
    for (const Gunner::Shot& s : g.shots)
      times.push_back(s.time);
    return times;
  }
};

// The first shot `delay` after the start, then one every `betweenShots`, at most one a step: the
// rest of a long step is dropped.
TEST_F(ShootTest, ShotsComeAfterTheDelayThenAtTheirInterval) {
  struct Case {
    const char* name;
    float delay, betweenShots, dt;
    int steps;
    std::vector<float> times;
  };
  const Case cases[] = {
      {"tenth-second steps", 0.5f, 1, 0.1f, 26, {0.5f, 1.5f, 2.5f}},
      {"eighth-second steps", 0.5f, 1, 0.125f, 24, {0.5f, 1.5f, 2.5f}},
      {"a step longer than the delay", 0.5f, 1, 0.7f, 6, {0.7f, 2.1f, 3.5f}},
      {"no delay waits one interval", 0, 0.5f, 0.25f, 6, {0.5f, 1.0f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gunner* g = MakeGunner();
    Shoot<IHittable> shoot;
    shoot.targets = {MakeDummy("Target")};
    shoot.delay = c.delay;
    shoot.betweenShots = c.betweenShots;
    Run(shoot, *g, c.dt, c.steps);
    const std::vector<float> times = Times(*g);
    ASSERT_EQ(times.size(), c.times.size());
    for (size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], c.times[i], 1e-4f) << i;
  }
}

// The n-th shot over all passes takes shots[n]; past the list every shot is a MissVector. Each
// shot goes at the target of its turn with the miss range, and the aim then moves on.
TEST_F(ShootTest, EachShotTakesItsKindAndItsTurnsTarget) {
  Gunner* g = MakeGunner();
  Dummy* a = MakeDummy("A");
  Dummy* b = MakeDummy("B");
  Shoot<IHittable> shoot;
  shoot.targets = {a, b};
  shoot.shots = {Hit::Miss, Hit::Hit};
  shoot.missRange = {1, 2, 3};
  Run(shoot, *g, 0.5f, 8);  // shots at 0.5, 1.5, 2.5, 3.5
  ASSERT_EQ(g->shots.size(), 4u);
  const Hit kinds[] = {Hit::Miss, Hit::Hit, Hit::MissVector, Hit::MissVector};
  Dummy* at[] = {a, b, a, b};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g->shots[i].kind, kinds[i]);
    EXPECT_EQ(g->shots[i].at, at[i]->GetTarget());
    EXPECT_EQ(g->shots[i].missRange, eng::Vector3(1, 2, 3));
  }
  EXPECT_EQ(g->aim, a->GetTarget());  // the next turn's
}

// Passes over the target list: the volley completes once `repeat` passes are used up (at least
// one), and never while repeat is negative.
TEST_F(ShootTest, TheVolleyCompletesAfterItsPasses) {
  struct Case {
    int repeat;
    int shotsToComplete;  // 0: never
  };
  for (const Case& c : {Case{1, 2}, Case{0, 2}, Case{3, 6}, Case{-1, 0}}) {
    SCOPED_TRACE(c.repeat);
    Gunner* g = MakeGunner();
    Shoot<IHittable> shoot;
    shoot.targets = {MakeDummy("A"), MakeDummy("B")};
    shoot.repeat = c.repeat;
    shoot.delay = 0;
    shoot.betweenShots = 1;
    shoot.StartNext(*g);
    int shots = 0;
    while (!shoot.IsCompleted() && shots < 20) {
      shoot.GameUpdate(*g, 1);
      shots = static_cast<int>(g->shots.size());
    }
    EXPECT_EQ(shoot.IsCompleted() ? shots : 0, c.shotsToComplete);
    // A completed volley shoots no more.
    if (c.shotsToComplete > 0) {
      Step(shoot, *g, 1, 3);
      EXPECT_EQ(static_cast<int>(g->shots.size()), c.shotsToComplete);
    }
  }
}

// Started again (inside a patrol loop) a volley waits its delay anew but goes on counting where
// it stopped; a finished one stays finished.
TEST_F(ShootTest, ARestartKeepsTheCountAndRestartsTheTimer) {
  Gunner* g = MakeGunner();
  Shoot<IHittable> shoot;
  shoot.targets = {MakeDummy("A")};
  shoot.shots = {Hit::Hit, Hit::Miss, Hit::Hit};
  shoot.repeat = 3;
  Run(shoot, *g, 0.25f, 2);  // the first shot at 0.5
  ASSERT_EQ(g->shots.size(), 1u);
  Run(shoot, *g, 0.25f, 1);
  EXPECT_EQ(g->shots.size(), 1u);  // 0.25 s into the new start: no shot yet
  Step(shoot, *g, 0.25f, 1);
  ASSERT_EQ(g->shots.size(), 2u);
  EXPECT_EQ(g->shots[1].kind, Hit::Miss);  // the second of the list, not the first again
  EXPECT_TRUE(shoot.Started());
  Step(shoot, *g, 1, 1);
  EXPECT_TRUE(shoot.IsCompleted());
  Run(shoot, *g, 1, 5);
  EXPECT_EQ(g->shots.size(), 3u);
  EXPECT_TRUE(shoot.IsCompleted());
}

// Spot targets: the first hittable on the spot or below it is aimed at; a spot with nothing
// hittable passes its turn without a shot. No targets at all yields no target.
TEST_F(ShootTest, ASpotIsAimedAtThroughWhatItHolds) {
  Gunner* g = MakeGunner();
  eng::GameObject* holding = eng::GameObject::Create("Holding");
  auto* spot = holding->AddComponent<MarkSpot>();
  eng::GameObject* person = eng::GameObject::Create("Person", holding->GetTransform());
  eng::GameObject::Create("Aim", person->GetTransform());
  Dummy* held = person->AddComponent<Dummy>();
  auto* empty = eng::GameObject::Create("Empty")->AddComponent<MarkSpot>();

  Shoot<Spot> shoot;
  EXPECT_EQ(shoot.GetTarget(), nullptr);
  shoot.targets = {spot, empty, spot};
  shoot.repeat = 0;
  Run(shoot, *g, 1, 4);
  ASSERT_EQ(g->shots.size(), 2u);
  EXPECT_EQ(g->shots[0].at, held->GetTarget());
  EXPECT_EQ(g->shots[1].at, held->GetTarget());
  EXPECT_EQ(g->shots[1].kind, Hit::MissVector);
  EXPECT_EQ(shoot.Turns(), 3);  // the empty spot's turn was used up
  EXPECT_TRUE(shoot.IsCompleted());
}

// An actor without a weapon owner logs once per start and does nothing.
TEST_F(ShootTest, AnUnarmedActorLogsOncePerStart) {
  Actor* unarmed = eng::GameObject::Create("Civilian")->AddComponent<Actor>();
  Shoot<IHittable> shoot;
  shoot.targets = {MakeDummy("A")};
  shoot.StartNext(*unarmed);
  for (int i = 0; i < 30; ++i)
    shoot.GameUpdate(*unarmed, 0.5f);
  EXPECT_EQ(shoot.Turns(), 0);
  EXPECT_EQ(Count("Actor doesn't have a weapon! Civilian", eng::LogLevel::Error), 1u);
  shoot.StartNext(*unarmed);
  EXPECT_EQ(Count("Actor doesn't have a weapon! Civilian", eng::LogLevel::Error), 2u);
}

// The authoring checks: predefined targets must be there; the player volley finds its own.
TEST_F(ShootTest, AuthoringChecks) {
  Shoot<IHittable> none;
  EXPECT_FALSE(none.IsValid());
  Shoot<IHittable> missing;
  Dummy* gone = MakeDummy("Gone");
  missing.targets = {MakeDummy("A"), gone};
  eng::Destroy(gone->GetGameObject());
  StepFrames(1);
  EXPECT_FALSE(missing.IsValid());
  missing.targets.pop_back();
  EXPECT_TRUE(missing.IsValid());
  EXPECT_TRUE(ShootAtPlayerV2().IsValid());
}

// Volleys in level content, by their instance names (the player volley's base is no list
// element); a negative miss range breaks the content.
TEST_F(ShootTest, VolleysReadFromALevel) {
  const std::vector<std::string> tags = BaseBehaviour::Registered();
  for (const char* tag : {"Shoot<Spot>", "Shoot<IHittable>", "ShootAtPlayerV2", "ShootAtPlayer"})
    EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
  EXPECT_EQ(std::find(tags.begin(), tags.end(), "Shoot<Player>"), tags.end());

  WriteContent("Levels/Test/Volley", R"({"name": "Level", "children": [
    {"name": "Target", "components": [{"type": "MarkSpot"}]},
    {"name": "Spot", "components": [{"type": "ActorBehaviour",
      "alert": [{"type": "Shoot<Spot>", "targets": [{"ref": "Target"}], "repeat": 1,
                 "shots": [2, 1], "missRange": [1, 0, 2]},
                {"type": "Shoot<Spot>", "targets": [{"ref": "Target"}], "missRange": [0, -1, 0]},
                {"type": "ShootAtPlayer", "fireRate": [0.5, 1]},
                {"type": "ShootAtPlayerV2", "delay": 2}]}]}]})");
  eng::Resources::TakeProblems();
  eng::GameObject* level =
      eng::Instantiate(*eng::Resources::Load<eng::Template>("Levels/Test/Volley"));
  ASSERT_NE(level, nullptr);
  auto* lists =
      level->GetTransform()->Find("Spot")->GetGameObject()->GetComponent<ActorBehaviour>();
  ASSERT_EQ(lists->alert.size(), 4u);
  auto* volley = dynamic_cast<Shoot<Spot>*>(lists->alert[0].get());
  ASSERT_NE(volley, nullptr);
  ASSERT_EQ(volley->targets.size(), 1u);
  EXPECT_EQ(volley->targets[0].Get(),
            level->GetTransform()->Find("Target")->GetGameObject()->GetComponent<MarkSpot>());
  EXPECT_EQ(volley->shots, (std::vector<Hit>{Hit::Miss, Hit::Hit}));
  EXPECT_EQ(volley->missRange, eng::Vector3(1, 0, 2));
  EXPECT_EQ(volley->repeat, 1);
  EXPECT_EQ(dynamic_cast<ShootAtPlayerV2*>(lists->alert[3].get())->delay, 2.0f);
  const std::vector<std::string> problems = eng::Resources::TakeProblems();
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("alert[1]"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("missRange has no negative component"), std::string::npos);
}
}  // namespace

ENG_REGISTER(MarkSpot)
ENG_REGISTER(Dummy)
