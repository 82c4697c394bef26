#include "world/ObjectivesTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "player/ITrackable.h"
#include "player/PlayScene.h"
#include "player/Projectile.h"
#include "world/ActorScene.h"
#include "world/Enemy.h"
#include "world/EnemyDesigner.h"
#include "world/Pedestrian.h"

namespace {

using Cause = Actor::DeathCause;
using Status = ObjectivesTracker::Status;

// A drone's gem box as the tracker knows it.
class TrackedBox : public eng::Behaviour, public ITrackable {
  ENG_OBJECT(TrackedBox, eng::Behaviour)

 public:
  eng::Transform* GetReference() override { return GetTransform(); }
  eng::Sprite* GetTrackIcon() override { return nullptr; }
};

// The player's death by a hit that `source` fired (none: no one's).
void PlayerKilledBy(IWeaponOwner* source) {
  ProjectileHitData hit;
  hit.source = source;
  GameEvents::onPlayerKilled.Raise(nullptr, hit);
}

class ObjectivesTrackerTest : public test::ActorScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    Var::LoadGame();
    tracker = eng::GameObject::Create("Gameplay")->AddComponent<ObjectivesTracker>();
    statusChanged_ = GameEvents::onGameStatusChanged.Subscribe(
        [this](Status status, const ObjectivesTracker::StatusData& data) {
          results.push_back({status, data.loseObject.Get()});
        });
  }

  // A new level's tracker in place of the last one, and no result heard yet.
  void FreshTracker() {
    tracker->GetGameObject()->SetActive(false);
    tracker = eng::GameObject::Create("Gameplay")->AddComponent<ObjectivesTracker>();
    results.clear();
  }

  static TrackedBox* Box() {
    auto* box = eng::GameObject::Create("TrackedBox")->AddComponent<TrackedBox>();
    GameEvents::onTrackableCreated.Raise(box);
    return box;
  }
  size_t Lines(std::string_view text) const {
    size_t n = 0;
    for (const eng::LogLine& line : log.Lines())
      n += line.level == eng::LogLevel::Warning && line.text.find(text) != std::string::npos;
    return n;
  }

  struct Result {
    Status status;
    Actor* loseObject;
  };
  ObjectivesTracker* tracker = nullptr;
  std::vector<Result> results;

 private:
  eng::ScopedConnection statusChanged_;
};

// Each ending, announced once with what caused it; whatever comes after the first result changes
// nothing, and the escape of someone who is no target is no ending.
TEST_F(ObjectivesTrackerTest, EachEndingIsAnnouncedOnceWithItsCause) {
  struct Case {
    const char* name;
    // Given the two targets and a pedestrian; returns the expected loseObject.
    std::function<Actor*(Enemy*, Enemy*, Pedestrian*)> play;
    Status status;
  };
  const Case cases[] = {
      {"all targets dead",
       [](Enemy* a, Enemy* b, Pedestrian*) {
         a->SetDead(Cause::Body);
         b->SetDead(Cause::Headshot);
         return nullptr;
       },
       Status::Win},
      {"the player killed by a target",
       [](Enemy* a, Enemy*, Pedestrian*) {
         PlayerKilledBy(a);
         return a;
       },
       Status::LostKilled},
      {"the player killed by no one",
       [](Enemy*, Enemy*, Pedestrian*) {
         PlayerKilledBy(nullptr);
         return nullptr;
       },
       Status::LostKilled},
      {"a target escaped",
       [](Enemy*, Enemy* b, Pedestrian* p) {
         GameEvents::onActorEscaped.Raise(p);
         GameEvents::onActorEscaped.Raise(b);
         return b;
       },
       Status::LostEsacped},
      {"a pedestrian killed",
       [](Enemy* a, Enemy*, Pedestrian* p) {
         a->SetDead(Cause::Body);
         p->SetDead(Cause::Body);
         return p;
       },
       Status::LostWrongKill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshTracker();
    Enemy* a = Target(3);
    Enemy* b = Target(4);
    auto* p = MakeActor<Pedestrian>({4, 0, 4});
    Actor* cause = c.play(a, b, p);
    // Everything else that could end the level, afterwards.
    PlayerKilledBy(nullptr);
    GameEvents::onActorEscaped.Raise(a);
    for (Actor* actor : std::vector<Actor*>{a, b, p}) {
      if (actor->IsAlive()) actor->SetDead(Cause::Body);
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, c.status);
    EXPECT_EQ(results[0].loseObject, cause);
    EXPECT_EQ(tracker->GetStatus(), c.status);
    EXPECT_EQ(The::Tracker.Get(), tracker);
  }
}

// The last target killed while a gem box is still there: the win comes when no box is left (told or
// destroyed), or after the remote delay (7 s built in), whichever is first; a loss during the wait
// overtakes it.
TEST_F(ObjectivesTrackerTest, TrackablesHoldTheWinBack) {
  struct Case {
    const char* name;
    float boxGoneAt;  // seconds after the kill; below 0: never
    bool tellGone;    // the box tells it is gone, or is only destroyed
    float lossAt;     // below 0: none
    Status status;
    float endAt;  // seconds after the kill, within a frame
  };
  const Case cases[] = {
      {"the box breaks", 2, true, -1, Status::Win, 2},
      {"the box is destroyed without telling", 1, false, -1, Status::Win, 1},
      {"the box stays", -1, true, -1, Status::Win, 7},
      {"the player dies meanwhile", -1, true, 3, Status::LostKilled, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshTracker();
    Enemy* target = Target(3);
    TrackedBox* box = Box();
    target->SetDead(Cause::Body);
    EXPECT_TRUE(results.empty());
    EXPECT_FLOAT_EQ(tracker->WinDelay(), 7);
    const float frame = 1.0f / 60;
    int frames = 0;
    float t = 0;
    while (results.empty() && t < 10) {
      if (c.boxGoneAt >= 0 && t >= c.boxGoneAt && box != nullptr) {
        if (c.tellGone) GameEvents::onTrackableDestroyed.Raise(box);
        eng::Destroy(box->GetGameObject());
        box = nullptr;
      }
      if (c.lossAt >= 0 && t >= c.lossAt) PlayerKilledBy(nullptr);
      if (!results.empty()) break;
      StepFrames(1);
      t = static_cast<float>(++frames) * frame;
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, c.status);
    EXPECT_NEAR(t, c.endAt, 2.5f * frame);
    StepSeconds(8);
    EXPECT_EQ(results.size(), 1u);
    if (box != nullptr) eng::Destroy(box->GetGameObject());
  }
}

// A remote delay of 0 (or less) does not wait for the trackables: the win comes at once.
TEST_F(ObjectivesTrackerTest, NoWinDelayWinsAtOnce) {
  UseRemote({{"gameplay_win_state_delay", 0}});
  Enemy* target = Target(3);
  Box();
  target->SetDead(Cause::Body);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].status, Status::Win);
  EXPECT_EQ(tracker->WinDelay(), 0);
}

// A pedestrian killed after the win changes nothing: the win stands, and is not told again.
TEST_F(ObjectivesTrackerTest, AWrongKillAfterTheWinChangesNothing) {
  Enemy* target = Target(3);
  auto* pedestrian = MakeActor<Pedestrian>({4, 0, 4});
  target->SetDead(Cause::Headshot);
  pedestrian->SetDead(Cause::Body);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].status, Status::Win);
  EXPECT_EQ(tracker->GetStatus(), Status::Win);
}

// A target reported killed twice is counted once; the second report logs "Already killed ".
TEST_F(ObjectivesTrackerTest, ATargetKilledTwiceCountsOnce) {
  Enemy* a = Target(3);
  Target(3);
  int updates = 0;
  const eng::ScopedConnection updated =
      GameEvents::onObjectivesUpdated.Subscribe([&updates](ObjectivesTracker*) { ++updates; });
  a->SetDead(Cause::Headshot);
  GameEvents::onActorKilled.Raise(a);
  EXPECT_EQ(tracker->GetTotalKills(), 1);
  EXPECT_EQ(tracker->GetKillsByCause(Cause::Headshot), 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Lines("Already killed "), 1u);
  EXPECT_EQ(tracker->Enemies().size(), 1u);
  EXPECT_TRUE(results.empty());
}

// The counts the strip, the window and the level-completed screen read: kills by feature and by
// cause, the initial targets fixed at the first request (counting only the living ones then), and
// the first untracked target of a feature in the order the targets were announced.
TEST_F(ObjectivesTrackerTest, CountsByFeatureAndCause) {
  Enemy* a = Target(3);
  Enemy* b = Target(5);
  Enemy* c = Target(3);
  Enemy* d = Target(3);
  a->SetDead(Cause::Headshot);
  b->SetDead(Cause::Explosion);
  EXPECT_EQ(tracker->GetInitialEnemies(), (std::map<int, int>{{3, 2}}));
  c->SetDead(Cause::Headshot);
  EXPECT_EQ(tracker->GetInitialEnemies(), (std::map<int, int>{{3, 2}}));
  EXPECT_EQ(tracker->GetEnemiesKilled(), (std::map<int, int>{{3, 2}, {5, 1}}));
  EXPECT_EQ(tracker->GetTotalKills(), 3);
  EXPECT_EQ(tracker->GetKillsByCause(Cause::Headshot), 2);
  EXPECT_EQ(tracker->GetKillsByCause(Cause::Explosion), 1);
  EXPECT_EQ(tracker->GetKillsByCause(Cause::Fall), 0);

  Enemy* e = Target(3);
  EXPECT_EQ(tracker->GetEnemyNoTracking(3), d);
  d->updateState = [](int) {};
  EXPECT_EQ(tracker->GetEnemyNoTracking(3), e);
  EXPECT_EQ(tracker->GetEnemyNoTracking(5), nullptr);
  ASSERT_EQ(tracker->Enemies().size(), 2u);
  EXPECT_EQ(tracker->Enemies()[0].first.Get(), d);
  EXPECT_EQ(tracker->Enemies()[1].first.Get(), e);
}

// The shipped gameplay scene holds the tracker: its result is the level's, for each ending, with
// the level's own people as its spots place them.
class TrackerInTheSceneTest : public test::PlayScene {};

TEST_F(TrackerInTheSceneTest, TheSceneTrackerDecidesTheLevel) {
  using Cast = std::vector<Enemy*>;
  struct Case {
    const char* name;
    std::function<void(const Cast&, Pedestrian*)> play;
    Status status;
  };
  const Case cases[] = {
      {"every target killed",
       [](const Cast& enemies, Pedestrian*) {
         for (Enemy* e : enemies)
           e->SetDead(Cause::Headshot);
       },
       Status::Win},
      {"the player shot dead by a target",
       [](const Cast& enemies, Pedestrian*) { PlayerKilledBy(enemies.front()); },
       Status::LostKilled},
      {"a target escaped",
       [](const Cast& enemies, Pedestrian*) { GameEvents::onActorEscaped.Raise(enemies.front()); },
       Status::LostEsacped},
      {"a pedestrian killed", [](const Cast&, Pedestrian* p) { p->SetDead(Cause::Body); },
       Status::LostWrongKill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel();
    ASSERT_NE(The::Tracker.Get(), nullptr);
    ASSERT_EQ(The::Tracker->GetGameObject(), gameplay->GetGameObject());
    MakePlayer();
    const Cast enemies = eng::GameObject::FindObjectsOfType<Enemy>();
    const std::vector<Pedestrian*> pedestrians = eng::GameObject::FindObjectsOfType<Pedestrian>();
    ASSERT_FALSE(enemies.empty());
    ASSERT_FALSE(pedestrians.empty());
    EXPECT_EQ(The::Tracker->Enemies().size(), enemies.size());
    c.play(enemies, pedestrians.front());
    EXPECT_EQ(gameplay->Status(), c.status);
    EXPECT_EQ(The::Tracker->GetStatus(), c.status);
  }
}

}  // namespace

ENG_REGISTER(TrackedBox)
