// A frame of a walking crowd as the player sees it: twenty people, each a root moved by script
// carrying eleven limbs with kinematic bodies and colliders (so shots can hit heads), every root
// moved, then a ray from the player at each head (the first brings the physics world in step
// with the moved limbs), then the frame's fixed step. Side by side with the same frame on flat
// arrays: each limb's centre worked out from its person's placement, and every ray tested against
// every limb. The nearest hits of the two are cross-checked before timing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "BenchEngine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

constexpr int kPeople = 20;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kRayLength = 200;
const Vector3 kEye{0, 3, -40};

struct Limb {
  const char* name;
  int parent;     // index of the limb it hangs from; -1 for the person's root
  Vector3 place;  // in the person's space
  float radius;
};

constexpr Limb kLimbs[] = {
    {"Hips", -1, {0, 1.0f, 0}, 0.15f},           {"Spine", 0, {0, 1.3f, 0}, 0.15f},
    {"Head", 1, {0, 1.65f, 0}, 0.12f},           {"LeftArm", 1, {-0.25f, 1.4f, 0}, 0.07f},
    {"LeftForeArm", 3, {-0.5f, 1.4f, 0}, 0.06f}, {"RightArm", 1, {0.25f, 1.4f, 0}, 0.07f},
    {"RightForeArm", 5, {0.5f, 1.4f, 0}, 0.06f}, {"LeftUpLeg", 0, {-0.12f, 0.75f, 0}, 0.08f},
    {"LeftLeg", 7, {-0.12f, 0.35f, 0}, 0.07f},   {"RightUpLeg", 0, {0.12f, 0.75f, 0}, 0.08f},
    {"RightLeg", 9, {0.12f, 0.35f, 0}, 0.07f}};
constexpr int kLimbCount = static_cast<int>(std::size(kLimbs));
constexpr int kHead = 2;

// Where each person stands at a time: walking a small circle of its own, facing its way.
struct Pose {
  Vector3 position;
  Quaternion rotation;
};

Pose PoseAt(int person, int frame) {
  const float t = static_cast<float>(frame) * kFrameSeconds + static_cast<float>(person);
  const Vector3 centre{static_cast<float>(person) * 3 - 30, 0, static_cast<float>(person % 4) * 2};
  return {centre + Vector3{std::cos(t), 0, std::sin(t)} * 1.5f,
          Quaternion::Euler(0, -t * 57.29578f, 0)};
}

Vector3 RayTo(const Vector3& target) {
  return (target - kEye).Normalized();
}

struct Crowd {
  std::vector<eng::Transform*> roots;
  std::vector<eng::Transform*> heads;
  int frame = 0;
};

Crowd BuildCrowd() {
  Crowd crowd;
  for (int p = 0; p < kPeople; ++p) {
    eng::Transform* root = eng::GameObject::Create("Person")->GetTransform();
    std::vector<eng::Transform*> limbs;
    for (const Limb& limb : kLimbs) {
      eng::Transform* parent = limb.parent < 0 ? root : limbs[static_cast<size_t>(limb.parent)];
      eng::GameObject* g = eng::GameObject::Create(limb.name, parent);
      g->GetTransform()->SetPosition(limb.place);
      g->AddComponent<eng::SphereCollider>()->SetRadius(limb.radius);
      auto* body = g->AddComponent<eng::Rigidbody>();
      body->SetIsKinematic(true);
      body->SetUseGravity(false);
      limbs.push_back(g->GetTransform());
    }
    const Pose pose = PoseAt(p, 0);
    root->SetPositionAndRotation(pose.position, pose.rotation);
    crowd.roots.push_back(root);
    crowd.heads.push_back(limbs[kHead]);
  }
  return crowd;
}

// One frame in the physics world: every root moved, a ray at each head (the nearest hits'
// distances into `hits`), then the frame's fixed step.
void PhysicsFrame(Crowd& crowd, std::vector<float>& hits) {
  ++crowd.frame;
  for (int p = 0; p < kPeople; ++p) {
    const Pose pose = PoseAt(p, crowd.frame);
    crowd.roots[static_cast<size_t>(p)]->SetPositionAndRotation(pose.position, pose.rotation);
  }
  hits.clear();
  for (const eng::Transform* head : crowd.heads) {
    eng::RaycastHit hit;
    const bool found = eng::Physics::Raycast(kEye, RayTo(head->Position()), hit, kRayLength);
    hits.push_back(found ? hit.distance : std::numeric_limits<float>::infinity());
  }
  eng::PhysicsWorld::Get().Step(kFrameSeconds);
}

// The same frame on flat arrays: the limbs' centres, then every ray against every limb.
struct FlatCrowd {
  std::vector<Vector3> centres;  // person after person, limb after limb
  std::vector<float> radii;
  int frame = 0;
};

float RaySphere(const Vector3& direction, const Vector3& centre, float radius) {
  const Vector3 m = kEye - centre;
  const float b = Vector3::Dot(m, direction);
  const float c = Vector3::Dot(m, m) - radius * radius;
  const float d = b * b - c;
  if (d < 0) return std::numeric_limits<float>::infinity();
  const float t = -b - std::sqrt(d);
  return t >= 0 && t <= kRayLength ? t : std::numeric_limits<float>::infinity();
}

void FlatFrame(FlatCrowd& crowd, std::vector<float>& hits) {
  ++crowd.frame;
  crowd.centres.clear();
  for (int p = 0; p < kPeople; ++p) {
    const Pose pose = PoseAt(p, crowd.frame);
    for (const Limb& limb : kLimbs)
      crowd.centres.push_back(pose.position + pose.rotation * limb.place);
  }
  hits.clear();
  for (int p = 0; p < kPeople; ++p) {
    const Vector3 direction = RayTo(crowd.centres[static_cast<size_t>(p * kLimbCount + kHead)]);
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < crowd.centres.size(); ++i)
      nearest = std::min(nearest, RaySphere(direction, crowd.centres[i], crowd.radii[i]));
    hits.push_back(nearest);
  }
}

FlatCrowd BuildFlatCrowd() {
  FlatCrowd crowd;
  for (int p = 0; p < kPeople; ++p) {
    for (const Limb& limb : kLimbs)
      crowd.radii.push_back(limb.radius);
  }
  return crowd;
}

// Rays whose nearest hits the two frames place more than a centimetre apart over a second of
// walking: none expected.
int Disagreements() {
  bench::StartEngine();
  Crowd crowd = BuildCrowd();
  FlatCrowd flat = BuildFlatCrowd();
  std::vector<float> a;
  std::vector<float> b;
  int count = 0;
  for (int frame = 0; frame < 60; ++frame) {
    PhysicsFrame(crowd, a);
    FlatFrame(flat, b);
    for (size_t i = 0; i < a.size(); ++i) {
      if (std::isinf(a[i]) != std::isinf(b[i]) ||
          (!std::isinf(a[i]) && std::abs(a[i] - b[i]) > 0.01f))
        ++count;
    }
  }
  eng::Engine::Shutdown();
  return count;
}

// False, and the benchmark skipped, when the two frames disagree.
bool Agree(benchmark::State& state) {
  static const bool agree = Disagreements() == 0;
  if (!agree)
    state.SkipWithError("the physics world and the flat arrays disagree on the nearest hits");
  return agree;
}

template <class People, class Frame>
void RunFrames(benchmark::State& state, People& people, const Frame& frame) {
  std::vector<float> hits;
  for (auto _ : state) {
    frame(people, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  bench::PerActor(state, kPeople);
}

void BM_WalkingCrowdFramePhysicsWorld(benchmark::State& state) {
  if (!Agree(state)) return;
  bench::StartEngine();
  Crowd crowd = BuildCrowd();
  RunFrames(state, crowd, PhysicsFrame);
  eng::Engine::Shutdown();
}
BENCHMARK(BM_WalkingCrowdFramePhysicsWorld);

void BM_WalkingCrowdFrameFlatArrays(benchmark::State& state) {
  if (!Agree(state)) return;
  FlatCrowd crowd = BuildFlatCrowd();
  RunFrames(state, crowd, FlatFrame);
}
BENCHMARK(BM_WalkingCrowdFrameFlatArrays);

}  // namespace

BENCHMARK_MAIN();
