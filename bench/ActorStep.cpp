// 200 actors walking paths on a 240 x 240 grid, one AI step per frame as the director gives it:
// the behaviour step (which sets the body's aiming parameters on the animator), the mover along
// its smoothed path with its turn, and the final turn. Beside it, a plain loop moving 200 points
// along the same paths with the same waypoint rule (flat arrays, no turning, no animator). Before
// timing, both run the same frames from the same start and must end at the same places.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "BenchEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "nav/GridProbe.h"
#include "nav/Pathfinder.h"
#include "world/Actor.h"
#include "world/Mover.h"

namespace {

constexpr int kSide = 240;
constexpr int kActors = 200;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 3000;
// Far enough that no walk ends within the timed frames.
constexpr float kMinWalk = 80.0f;

// Flat ground crossed by walls every 24 units, each with gaps, answered in constant time.
class Walls : public eng::GridProbe {
 public:
  bool CastDown(const eng::Vector3& origin, float, int, eng::GroundHit& hit) const override {
    hit.point = {origin.x, 0.0f, origin.z};
    hit.normal = eng::Vector3::up();
    return true;
  }
  bool Overlaps(const eng::Vector3& bottom, const eng::Vector3&, float, int) const override {
    const int x = static_cast<int>(bottom.x);
    const int z = static_cast<int>(bottom.z);
    return z % 24 == 12 && x % 30 > 4;
  }
};

// Walks to its point and aims as it goes, as the shooting behaviours do.
class WalkAndAim : public BaseBehaviour {
  ENG_OBJECT(WalkAndAim, BaseBehaviour)

 public:
  eng::Vector3 target;
  void StartNext(Actor& actor) override { actor.MoveTo(target); }
  void GameUpdate(Actor& actor, float deltaTime) override {
    aim += deltaTime;
    actor.SetFloat(Character::float_target_x, std::sin(aim));
    actor.SetFloat(Character::float_target_y, std::cos(aim));
  }
  void OnPathFinished(Actor&) override { done = true; }
  bool IsCompleted() override { return done; }

 private:
  float aim = 0.0f;
};
ENG_REGISTER(WalkAndAim)

struct Scene {
  std::vector<Actor*> actors;
  // The paths the movers were given, and where each actor started.
  std::vector<std::vector<eng::Vector3>> paths;
  std::vector<eng::Vector3> starts;
};

Scene MakeScene() {
  bench::StartEngine();
  auto* pathfinder = eng::GameObject::Create("World")->AddComponent<eng::Pathfinder>();
  pathfinder->grid.width = pathfinder->grid.depth = kSide;
  pathfinder->grid.center = {kSide * 0.5f, 0, kSide * 0.5f};
  pathfinder->grid.obstacleMask = 1;
  pathfinder->grid.characterDiameter = 0.5f;
  pathfinder->SetProbe(std::make_unique<Walls>());
  pathfinder->Scan();
  const eng::Template* body = eng::Resources::Load<eng::Template>("Characters/Actors/Bandit");
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(2.0f, kSide - 2.0f);
  Scene scene;
  for (int i = 0; i < kActors; ++i) {
    eng::Vector3 from;
    eng::Vector3 to;
    do {
      from = {coordinate(random), 0, coordinate(random)};
      to = {coordinate(random), 0, coordinate(random)};
    } while (eng::Vector3::Distance(from, to) < kMinWalk + 20);
    eng::GameObject* obj = eng::GameObject::Create("Enemy");
    obj->GetTransform()->SetPosition(from);
    eng::Instantiate(*body, obj->GetTransform());
    auto* actor = obj->AddComponent<Actor>();
    auto* lists = eng::GameObject::Create("Spot")->AddComponent<ActorBehaviour>();
    auto walk = std::make_unique<WalkAndAim>();
    walk->target = to;
    lists->calm.push_back(std::move(walk));
    actor->SetBehaviours(lists);
    actor->StartAI();
    scene.actors.push_back(actor);
    scene.starts.push_back(from);
  }
  eng::Engine::RunFrames(3);  // the seekers answer
  for (Actor* actor : scene.actors) {
    if (actor->CurrentState() != Actor::State::Moving) {
      std::fprintf(stderr, "an actor found no path\n");
      std::abort();
    }
    scene.paths.push_back(actor->GetMover()->Waypoints());
  }
  return scene;
}

// The plain loop: a point per walker and the index of the waypoint it walks to.
struct Walkers {
  std::vector<eng::Vector3> positions;
  std::vector<int> waypoint;
  const std::vector<std::vector<eng::Vector3>>* paths;

  explicit Walkers(const Scene& scene)
      : positions(scene.starts), waypoint(scene.starts.size(), 0), paths(&scene.paths) {}

  void Step(float dt) {
    constexpr float kReach = 0.1f;
    for (size_t i = 0; i < positions.size(); ++i) {
      const std::vector<eng::Vector3>& path = (*paths)[i];
      eng::Vector3& p = positions[i];
      int& w = waypoint[i];
      float d = eng::Vector3::Distance(p, path[static_cast<size_t>(w)]);
      while (d < kReach && static_cast<size_t>(w) + 1 < path.size()) {
        ++w;
        d = eng::Vector3::Distance(p, path[static_cast<size_t>(w)]);
      }
      p += (path[static_cast<size_t>(w)] - p).Normalized() * dt;
    }
  }
};

void CrossCheck() {
  Scene scene = MakeScene();
  Walkers walkers(scene);
  for (int f = 0; f < 600; ++f) {
    for (Actor* actor : scene.actors)
      actor->GameUpdate(kFrame);
    walkers.Step(kFrame);
  }
  for (size_t i = 0; i < scene.actors.size(); ++i) {
    const float apart =
        eng::Vector3::Distance(scene.actors[i]->GetTransform()->Position(), walkers.positions[i]);
    if (!(apart < 1e-3f)) {
      std::fprintf(stderr, "actor %zu is %g from its plain walker\n", i,
                   static_cast<double>(apart));
      std::abort();
    }
  }
  eng::Engine::Shutdown();
}

void BM_ActorSteps(benchmark::State& state) {
  Scene scene = MakeScene();
  for (auto _ : state) {
    for (Actor* actor : scene.actors)
      actor->GameUpdate(kFrame);
  }
  bench::PerActor(state, kActors);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_ActorSteps)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_PlainWalkers(benchmark::State& state) {
  Scene scene = MakeScene();
  Walkers walkers(scene);
  for (auto _ : state) {
    walkers.Step(kFrame);
    benchmark::DoNotOptimize(walkers.positions.data());
  }
  bench::PerActor(state, kActors);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_PlainWalkers)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  CrossCheck();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
