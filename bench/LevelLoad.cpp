// Level loading: Level_1_1 loaded into the running gameplay scene (the level choice, the
// instantiation and the grid scan, as the world does it at every level start), the same for the
// largest shipped level (instantiation and grid scan), and the grid scan
// alone over a 60 m by 60 m city at node size 0.25 (240 x 240 nodes): the physics world's column
// rays against a plain loop that casts each node's ray at every collider, run side by side on the
// same city, the ground heights cross-checked.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "PlainBox.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "nav/GridGraph.h"
#include "nav/Pathfinder.h"
#include "nav/PerColumnProbe.h"
#include "nav/PhysicsProbe.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "world/World.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Quaternion;
using eng::Vector3;

constexpr int kGround = 8;
constexpr int kEnvironment = 9;
constexpr int kObstacle = 13;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The world of the running gameplay scene once it has loaded the save's level; null (the
// benchmark skipped) when it has not.
World* StartGameplay(benchmark::State& state) {
  bench::StartEngine();
  eng::SceneManager::LoadScene("Gameplay");
  eng::Engine::RunFrames(2);
  World* world = eng::GameObject::FindObjectOfType<World>();
  if (world == nullptr || world->GetLevel() == nullptr) {
    state.SkipWithError("the gameplay scene did not load a level");
    return nullptr;
  }
  return world;
}

// Takes the loaded level out of the level root; it is gone after the frame run here.
void TakeOutLevel(World& world) {
  eng::Transform* old = world.editor->GetChild(0);
  old->SetParent(nullptr);
  eng::Destroy(old->GetGameObject());
  eng::Engine::RunFrames(1);
}

// Each iteration takes the level out of the level root (outside the timing) and loads the save's
// level again through the world, as a scene start does.
void BM_LoadLevel_1_1(benchmark::State& state) {
  World* world = StartGameplay(state);
  if (world == nullptr) return;
  for (auto _ : state) {
    TakeOutLevel(*world);
    Var::save->world.current_level_name.clear();
    bool done = false;
    const auto start = Clock::now();
    world->Load([&done] { done = true; });
    state.SetIterationTime(Seconds(start));
    if (!done || world->Info().currentLevel != "Level_1_1") {
      state.SkipWithError("the load did not end with Level_1_1");
      return;
    }
  }
  const eng::GridGraph& grid = world->GetComponent<eng::Pathfinder>()->Graph();
  state.counters["nodes"] = grid.NodeCount();
  eng::Engine::Shutdown();
}
BENCHMARK(BM_LoadLevel_1_1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The shipped level with the most colliders, instantiated under the level root of the running
// gameplay scene and loaded by the world (its grid scanned); the population is not timed.
void BM_LoadLargestLevel(benchmark::State& state) {
  World* world = StartGameplay(state);
  if (world == nullptr) return;
  std::string largest;
  size_t most = 0;
  const std::filesystem::path root = std::filesystem::path(SNIPER_CONTENT_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Levels")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path =
        std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    eng::GameObject* level = eng::Instantiate(*eng::Resources::Load<eng::Template>(path));
    const size_t colliders = level->GetComponentsInChildren<eng::Collider>(true).size();
    if (colliders > most) {
      most = colliders;
      largest = path;
    }
    eng::Destroy(level);
    eng::Engine::RunFrames(1);
  }
  const eng::Template& level = *eng::Resources::Load<eng::Template>(largest);
  for (auto _ : state) {
    TakeOutLevel(*world);
    bool done = false;
    const auto start = Clock::now();
    eng::Instantiate(level, world->editor.Get(), false);
    world->Load([&done] { done = true; });
    state.SetIterationTime(Seconds(start));
    if (!done) {
      state.SkipWithError("the largest level did not load");
      return;
    }
  }
  state.SetLabel(largest);
  state.counters["colliders"] = static_cast<double>(most);
  state.counters["nodes"] = world->GetComponent<eng::Pathfinder>()->Graph().NodeCount();
  eng::Engine::Shutdown();
}
BENCHMARK(BM_LoadLargestLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

// A box of the city as the plain loop keeps it, with its layer.
struct Box {
  bench::PlainBox shape;
  int layer = 0;
};

// A 60 m city of 6 by 6 blocks of houses on a ground slab, with pavements, parked cars, kiosks
// and crates along the streets, some of them turned: 145 colliders.
std::vector<Box> BuildCity() {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> height(3, 18);
  std::uniform_real_distribution<float> jitter(-0.8f, 0.8f);
  std::uniform_real_distribution<float> turn(0, 360);
  std::vector<Box> city;
  const auto add = [&city](const Vector3& center, const Vector3& size, float yaw, int layer) {
    eng::GameObject* g = eng::GameObject::Create("Box");
    g->SetLayer(layer);
    const Quaternion rotation = Quaternion::Euler(0, yaw, 0);
    g->GetTransform()->SetPositionAndRotation(center, rotation);
    g->AddComponent<eng::BoxCollider>()->SetSize(size);
    city.push_back({{center, Quaternion::Inverse(rotation), size * 0.5f}, layer});
  };
  add({0, -0.5f, 0}, {64, 1, 64}, 0, kGround);
  for (int bz = 0; bz < 6; ++bz) {
    for (int bx = 0; bx < 6; ++bx) {
      const float cx = -25 + bx * 10.0f;
      const float cz = -25 + bz * 10.0f;
      const float h = height(rng);
      add({cx + jitter(rng), h * 0.5f, cz + jitter(rng)}, {6, h, 6}, (bx + bz) % 4 == 0 ? 8 : 0,
          kEnvironment);
      add({cx, 0.075f, cz - 3.6f}, {7, 0.15f, 1.2f}, 0, kGround);
      add({cx + 4.2f, 0.75f, cz + jitter(rng)}, {1.9f, 1.5f, 4.4f}, turn(rng) * 0.02f, kObstacle);
      add({cx - 4.4f, 1.2f, cz + 2 + jitter(rng)}, {1.4f, 2.4f, 1.4f}, turn(rng), kObstacle);
    }
  }
  return city;
}

// The nearest hit of a ray straight down from `origin` on the boxes of the mask's layers.
float NearestDown(const std::vector<Box>& city, const Vector3& origin, float length, int mask) {
  float nearest = bench::kMiss;
  for (const Box& box : city) {
    if (((mask >> box.layer) & 1) != 0)
      nearest = std::min(nearest, bench::PlainRayBox(box.shape, origin, Vector3::down(), length));
  }
  return nearest;
}

eng::GridGraphSettings CitySettings() {
  eng::GridGraphSettings s;
  s.width = s.depth = 240;
  s.nodeSize = 0.25f;
  s.center = {0, 0.1f, 0};
  s.scanHeight = 50;
  s.groundMask = (1 << kGround) | (1 << kEnvironment);
  return s;
}

// Both scans side by side in each round; the reported time is ours, the counters give both.
// Arguments: the obstacle check on or off, and whether our scan asks per column (the scan before
// the column queries). The plain loop casts the ground rays only, so with the obstacle check on
// its speed-up undersells ours: ours then does the person's room check as well.
void BM_GridScan240(benchmark::State& state) {
  const bool obstacles = state.range(0) == 1;
  const bool perColumn = state.range(1) == 1;
  bench::StartEngine();
  const std::vector<Box> city = BuildCity();
  eng::Physics::SyncTransforms();
  eng::GridGraphSettings settings = CitySettings();
  if (obstacles) {
    settings.obstacleMask = (1 << kEnvironment) | (1 << kObstacle);
    settings.characterDiameter = 0.5f;
    settings.characterHeight = 1.8f;
    settings.obstacleOffset = 0.1f;
  }
  const eng::PhysicsProbe wholeGrid;
  const eng::PerColumnProbe oneAtATime(wholeGrid);
  const eng::GridProbe& probe = perColumn ? static_cast<const eng::GridProbe&>(oneAtATime)
                                          : static_cast<const eng::GridProbe&>(wholeGrid);
  eng::GridGraph graph;
  std::vector<float> heights(static_cast<size_t>(settings.width * settings.depth));
  double ours = 0;
  double plain = 0;
  int disagreements = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    graph.Scan(settings, probe);
    const double oursSeconds = Seconds(start);
    start = Clock::now();
    const float top = settings.center.y + settings.scanHeight;
    for (int z = 0; z < settings.depth; ++z) {
      for (int x = 0; x < settings.width; ++x) {
        const Vector3 origin{settings.center.x + (x + 0.5f - settings.width * 0.5f) * 0.25f, top,
                             settings.center.z + (z + 0.5f - settings.depth * 0.5f) * 0.25f};
        const float d = NearestDown(city, origin, settings.scanHeight * 2, settings.groundMask);
        heights[static_cast<size_t>(z * settings.width + x)] = top - d;
      }
    }
    plain += Seconds(start);
    ours += oursSeconds;
    state.SetIterationTime(oursSeconds);
    disagreements = 0;
    for (int node = 0; node < graph.NodeCount(); ++node)
      disagreements +=
          std::abs(graph.Position(node).y - heights[static_cast<size_t>(node)]) > 1e-3f;
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / rounds * 1e3;
  state.counters["plain_ms"] = plain / rounds * 1e3;
  state.counters["speedup"] = plain / ours;
  state.counters["colliders"] = static_cast<double>(city.size());
  state.counters["disagreements"] = disagreements;
  eng::Engine::Shutdown();
}
BENCHMARK(BM_GridScan240)
    ->ArgNames({"obstacles", "per_column"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
