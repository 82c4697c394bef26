/*
 * Shoots, blasts and breaks props in a running scene, and checks what stops a projectile, what a
 * broken prop leaves behind, and what a gem box pays and saves. A test makes its prop from a
 * template or as a kinematic box, then fires along +z or calls the hit method directly, and steps
 * frames so that bullets fly and destroyed objects go. Results are read through the fixture:
 * record lists the bodies hit, Named finds objects by name and Plays counts sounds. The gem box
 * tests also watch the trackable events and the shared save in Var, which they reset for each
 * case.
 */
#include "world/BreakableObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "anim/MeshFilter.h"
#include "anim/MeshRenderer.h"
#include "anim/ParticleSystem.h"
#include "core/GameEvents.h"
#include "core/Var.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/ProjectSettings.h"
#include "monetization/TelvKit.h"
#include "nav/Pathfinder.h"
#include "player/ShotFixture.h"
#include "world/DeadlyPhysics.h"
#include "world/GemBox.h"
#include "world/Glass.h"
#include "world/HittableObject.h"
#include "world/IceCube.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// The helpers are public because the case lambdas call them through a BreakableObjectTest
// reference from inside a derived test class, where protected access would not compile.
class BreakableObjectTest : public test::ShotFixture {
 public:
  GameObject* Prop(const std::string& path, const Vector3& at) {
    const eng::Template* t = eng::Resources::Load<eng::Template>(path);
    // EXPECT with a null return, since the ASSERT macros of gtest need a function that returns
    // void. Callers get null for a missing template.
    EXPECT_NE(t, nullptr) << path;
    return t == nullptr ? nullptr : eng::Instantiate(*t, at, eng::Quaternion::identity());
  }

  // A kinematic box on "Hittable" with the component of the test's choosing.
  template <class T>
  T* Box(const Vector3& at) {
    GameObject* g = Wall(at, {1, 1, 0.2f}, "Hittable");
    auto* body = g->AddComponent<eng::Rigidbody>();
    // Kinematic and without gravity, so the box hangs where it was put until it breaks.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return g->AddComponent<T>();
  }

  // A shot along +z from 3 units in front of `at`, at its height.
  void ShootAt(const char* bullet, const Vector3& at) {
    // For a prop at (0, 1, 0) the bullet starts at (0, 1, -3). The three frames leave time for the
    // flight and for a broken prop to be destroyed, as the tests look at the results right after
    // this call.
    Fire(bullet, at - Vector3(0, 0, 3), Vector3::forward(), SourceGun());
    StepFrames(3);
  }
};

// What stands in the shot's way: the prop's kind, made at the origin.
struct PropCase {
  const char* what;
  const char* bullet;
  std::function<GameObject*(BreakableObjectTest&)> make;
  bool breaks;
  // True when the body one unit behind the prop is the only thing recorded as hit.
  bool reachesBehind;
};

TEST_F(BreakableObjectTest, ShotsPassWindowsAndIceAndStopWhereThePropOrTheBulletSays) {
  const auto window = [](BreakableObjectTest& t) {
    return t.Prop("Prefabs/Props/GlassPane", {0, 1, 0});
  };
  const auto ice = [](BreakableObjectTest& t) {
    return t.Prop("Prefabs/Props/IceBlock", {0, 0.4f, 0});
  };
  const auto plain = [](BreakableObjectTest& t) {
    return t.Box<BreakableObject>({0, 1, 0})->GetGameObject();
  };
  const auto gemBox = [](BreakableObjectTest& t) {
    return t.Box<GemBox>({0, 1, 0})->GetGameObject();
  };
  const auto hittable = [](bool stops) {
    // stops is captured by value, because the returned lambda runs after this call has ended.
    return [stops](BreakableObjectTest& t) {
      auto* prop = t.Box<HittableObject>({0, 1, 0});
      prop->destroysProjectile = stops;
      return prop->GetGameObject();
    };
  };
  // Prop and bullet decide together: an arrow passes a window but not a plain breakable, while the
  // rifle shot passes both. A HittableObject does not break here, and its destroysProjectile alone
  // settles whether the shot goes on.
  const std::vector<PropCase> cases = {
      {"a rifle shot through a window", "Prefabs/Bullets/AWP", window, true, true},
      {"an arrow through a window", "Prefabs/Bullets/Crossbow", window, true, true},
      {"a rifle shot through an ice block", "Prefabs/Bullets/AWP", ice, true, true},
      {"a rifle shot, which may hit several things, through a plain breakable",
       "Prefabs/Bullets/AWP", plain, true, true},
      {"an arrow stops at a plain breakable", "Prefabs/Bullets/Crossbow", plain, true, false},
      {"an arrow stops at a gem box", "Prefabs/Bullets/Crossbow", gemBox, true, false},
      {"a hittable prop that stops shots", "Prefabs/Bullets/AWP", hittable(true), false, false},
      {"a hittable prop that lets them through", "Prefabs/Bullets/AWP", hittable(false), false,
       true},
  };
  for (const PropCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is shared by all cases, so a hit left from an earlier one would count again.
    record = {};
    GameObject* prop = c.make(*this);
    ASSERT_NE(prop, nullptr);
    // The Ref turns false once the object is destroyed, while the raw pointer would dangle, so the
    // break is judged by the handle.
    const eng::Ref<GameObject> handle(prop);
    test::RecordingHittable* behind = Body("Behind", {0, 1, 1});
    ShootAt(c.bullet, {0, 1, 0});
    EXPECT_EQ(!handle, c.breaks);
    EXPECT_EQ(record.hits == std::vector<std::string>{"Behind"}, c.reachesBehind);
    // Whatever survived is removed and a frame is stepped, so the next case starts with a clear
    // line of fire.
    if (handle) eng::Destroy(handle.Get());
    eng::Destroy(behind->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(BreakableObjectTest, AWindowShattersIntoTheRegistrysShardsOffItsOwnMeshWithBothSounds) {
  GameObject* window = Prop("Prefabs/Props/GlassPane", {0, 1, 0});
  // Read before the shot, because the window and its MeshFilter are gone afterwards.
  const eng::Mesh* mesh = window->GetComponent<eng::MeshFilter>()->SharedMesh();
  ASSERT_NE(mesh, nullptr);
  ShootAt("Prefabs/Bullets/AWP", {0, 1, 0});
  const std::vector<GameObject*> shards = Named("GlassShatter");
  ASSERT_EQ(shards.size(), 1u);
  EXPECT_EQ(shards[0]->GetTransform()->Position(), Vector3(0, 1, 0));
  for (const eng::ParticleSystem* p : shards[0]->GetComponentsInChildren<eng::ParticleSystem>(true))
    EXPECT_EQ(p->ShapeMesh(), mesh);
  EXPECT_EQ(Plays("Audio/Clips/GlassBreakHeli"), 1u);
  EXPECT_EQ(Plays("Audio/Clips/GlassBreak_"), 1u);
  // The shards go after the breakable's effect lifetime.
  StepSeconds(10.1);
  EXPECT_TRUE(Named("GlassShatter").empty());
}

TEST_F(BreakableObjectTest, AWindowBrokenTwiceInOneFrameShattersOnce) {
  auto* window = Prop("Prefabs/Props/GlassPane", {0, 1, 0})->GetComponent<Glass>();
  // With no frame between the calls the window still exists for the second one, so it has to
  // remember that it is broken; otherwise there would be two sets of shards and two sounds.
  window->OnHit({});
  window->OnHit({});
  EXPECT_EQ(Named("GlassShatter").size(), 1u);
  EXPECT_EQ(Plays("Audio/Clips/GlassBreakHeli"), 1u);
}

TEST_F(BreakableObjectTest, AnIceBlockPulsesUntilItBreaks) {
  GameObject* block = Prop("Prefabs/Props/IceBlock", {0, 0, 0});
  const auto* ice = block->GetComponent<IceCube>();
  const auto* renderer = block->GetComponentInChildren<eng::MeshRenderer>();
  // Reads what the renderer was really given, so that the component's own number and the material
  // value can be compared.
  const auto shown = [renderer] {
    eng::MaterialPropertyBlock b;
    renderer->GetPropertyBlock(b);
    return b.GetVector("_Test").x;
  };
  // The waits add up, so the checks fall at 0.5, 1.5 and 3.2 seconds: first on the way up, then at
  // the top, then in the next pulse.
  StepSeconds(0.5);
  EXPECT_GT(ice->Pulse(), IceCube::kPulseFrom);
  EXPECT_LT(ice->Pulse(), IceCube::kPulseTo);
  EXPECT_FLOAT_EQ(shown(), ice->Pulse());
  StepSeconds(1);
  EXPECT_FLOAT_EQ(ice->Pulse(), IceCube::kPulseTo);  // resting
  StepSeconds(1.7);
  EXPECT_LT(ice->Pulse(), 0);  // the next pulse rises again from the start
}

TEST_F(BreakableObjectTest, ABrokenIceBlockFreesTheGridArmsWhatItHeldAndLeavesItsEffects) {
  // The slab is 1 thick and centred at -0.5, which puts the ground at height 0.
  Wall({0, -0.5f, 0}, {20, 1, 20}, "Ground");
  GameObject* world = GameObject::Create("Grid");
  auto* pathfinder = world->AddComponent<eng::Pathfinder>();
  pathfinder->grid.width = 10;
  pathfinder->grid.depth = 10;
  pathfinder->grid.scanHeight = 20;
  pathfinder->grid.groundMask = static_cast<int>(eng::ProjectSettings::GetMask({"Ground"}));
  pathfinder->grid.obstacleMask = static_cast<int>(eng::ProjectSettings::GetMask({"Obstacle"}));
  pathfinder->grid.characterDiameter = 0.5f;
  pathfinder->grid.characterHeight = 1.8f;
  pathfinder->grid.obstacleOffset = 0.1f;

  GameObject* block = Prop("Prefabs/Props/IceBlock", {0.5f, 0, 0.5f});
  auto* ice = block->GetComponent<IceCube>();
  // The crate is 0.8 high and centred at 1.6, so its underside starts at 1.2. Lying on the ground
  // its centre would be at 0.4, which is why a height below 1 later proves that it fell.
  GameObject* crate = Wall({0.5f, 1.6f, 0.5f}, {1, 0.8f, 1});
  crate->AddComponent<eng::Rigidbody>()->SetMass(50);
  auto* deadly = crate->AddComponent<DeadlyPhysics>();
  // This list is how the block knows what to arm when it breaks.
  ice->killingObjects.emplace_back(deadly);
  // The scan has to see the block and the crate where they were just placed, so the transforms are
  // synced before it.
  eng::Physics::SyncTransforms();
  pathfinder->Scan();
  // Kept as a reference so that the check after the shot sees the live grid. The test does not
  // scan again, so it is the breaking block that frees the node.
  const eng::GridGraph& graph = pathfinder->Graph();
  const int under = graph.NearestNode({0.5f, 0, 0.5f});
  ASSERT_FALSE(graph.Walkable(under));

  StepSeconds(3);  // the crate rests on the block and disarms
  // Without this the later check of IsArmed would prove nothing, as the crate might have been
  // armed all along.
  ASSERT_FALSE(deadly->IsArmed());
  // Height 0.6 is well under the crate's starting underside of 1.2, so the bullet meets the ice
  // and not the crate.
  ShootAt("Prefabs/Bullets/AWP", {0.5f, 0.6f, 0.5f});
  EXPECT_TRUE(deadly->IsArmed());
  EXPECT_TRUE(graph.Walkable(under));
  EXPECT_EQ(Named("IceShatter").size(), 1u);
  const std::vector<GameObject*> mist = Named("IceMist");
  ASSERT_EQ(mist.size(), 1u);
  EXPECT_EQ(mist[0]->Layer(), eng::ProjectSettings::NameToLayer("Environment"));
  EXPECT_EQ(Plays("Audio/Clips/IceBlockBreak_"), 1u);
  StepSeconds(1);
  EXPECT_LT(crate->GetTransform()->Position().y, 1);  // it fell where the block stood
  StepSeconds(4.5);
  EXPECT_TRUE(Named("IceShatter").empty());
}

TEST_F(BreakableObjectTest, AnIceBlockWithoutABreakEffectStillBreaks) {
  GameObject* block = Prop("Prefabs/Props/IceBlock", {0, 0, 0});
  auto* ice = block->GetComponent<IceCube>();
  ice->effectOnBreak = {};
  // Drops whatever was logged while the prop was made, so that only the break without an effect is
  // judged.
  log.Clear();
  ice->OnHit({});
  StepFrames(1);
  EXPECT_TRUE(Named("IceBlock").empty());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

class GemBoxTest : public BreakableObjectTest {
 protected:
  void SetUp() override {
    BreakableObjectTest::SetUp();
    // Subscribed before a box exists, since a box announces itself in its first frame.
    GameEvents::onTrackableCreated.Subscribe([this](ITrackable* t) { created.push_back(t); });
    GameEvents::onTrackableDestroyed.Subscribe([this](ITrackable* t) { destroyed.push_back(t); });
  }

  GemBox* NewBox() {
    auto* box = Box<GemBox>({0, 1, 0});
    StepFrames(1);  // it announces itself as it starts
    return box;
  }

  // The pointers are compared by address only and are not followed, so a destroyed box does no
  // harm here.
  std::vector<ITrackable*> created;
  std::vector<ITrackable*> destroyed;
};

TEST_F(GemBoxTest, ABoxPaysOnceStartsTheCooldownAndSavesHoweverItBreaks) {
  struct BreakCase {
    const char* what;
    std::function<void(GemBox&)> breakIt;
  };
  // The last two cases break the box twice within one frame, in both orders, and must still give
  // one reward and one destroyed event.
  const std::vector<BreakCase> cases = {
      {"a shot", [](GemBox& b) { b.OnHit({}); }},
      {"a blast", [](GemBox& b) { b.OnExplosion({}); }},
      {"its drone going down", [](GemBox& b) { b.Break(); }},
      {"a shot and a blast in one frame",
       [](GemBox& b) {
         b.OnHit({});
         b.OnExplosion({});
       }},
      {"a blast and then a shot in one frame",
       [](GemBox& b) {
         b.OnExplosion({});
         b.OnHit({});
       }},
  };
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.what);
    created.clear();
    destroyed.clear();
    // The save outlives each case. Starting from 0 gems, a double payment would show as twice the
    // reward.
    Var::save->gems = 0;
    Var::save->cooldowns.drone_cooldown = 0;
    GemBox* box = NewBox();
    // Comparing the whole vector demands exactly one announcement, and that it came from this box.
    ASSERT_EQ(created, std::vector<ITrackable*>{box});
    c.breakIt(*box);
    EXPECT_TRUE(box->Rewarded());
    EXPECT_EQ(Var::save->gems, config.drone_gems_box_reward);
    EXPECT_EQ(Var::save->cooldowns.drone_cooldown, config.drone_after_shot_cooldown);
    EXPECT_EQ(destroyed, std::vector<ITrackable*>{box});
    // Saved as it broke.
    const std::optional<eng::Json> saved = eng::ParseJson(eng::Prefs::GetString("save_game"));
    // This text comes from the stored save and not from Var::save, and no frame was stepped since
    // the break, so the writing cannot be left to a later frame.
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["gems"], config.drone_gems_box_reward);
    EXPECT_EQ((*saved)["cooldowns"]["drone_cooldown"], config.drone_after_shot_cooldown);
    StepFrames(1);
    // The box was built through the Wall helper and is found under that name.
    EXPECT_TRUE(Named("Wall").empty());
  }
}

TEST_F(GemBoxTest, AShotBoxLeavesItsEffectABlastedOneNone) {
  auto* shot = NewBox();
  // Any effect that can be counted by name would do; the glass one is borrowed.
  shot->effectOnBreak = eng::AssetRef<eng::Template>("Prefabs/Effects/GlassShatter");
  shot->OnHit({});
  EXPECT_EQ(Named("GlassShatter").size(), 1u);
  auto* blasted = NewBox();
  blasted->effectOnBreak = eng::AssetRef<eng::Template>("Prefabs/Effects/GlassShatter");
  blasted->OnExplosion({});
  // Still 1: these are the shards of the shot box, and the blast added none.
  EXPECT_EQ(Named("GlassShatter").size(), 1u);
}

}  // namespace
