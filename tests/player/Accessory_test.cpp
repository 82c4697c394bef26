/*
 * Follows an accessory through its three situations: worn on a bone, dropped when its wearer dies,
 * and met by a projectile. The first and last use a bare accessory from MakeAccessory, whose two
 * flags decide whether its collider is on and whether it ends shots. The middle one dresses a
 * whole character through Dressed, kills it with a hit and compares each worn object with the bone
 * and local position noted before. Shots are fired with the helpers of the base fixture, which
 * also keeps the record of what was hit.
 */
#include "player/Accessory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "player/ShotFixture.h"
#include "world/ActorDesign.h"
#include "world/Character.h"
#include "world/Humanoid.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using Slot = Character::Accessories;

class AccessoryTest : public test::ShotFixture {
 protected:
  // An accessory on an object of its own with a dynamic body and a sphere collider on a child,
  // created once its fields are set, as a template's would be.
  static Accessory* MakeAccessory(const Vector3& at, bool enableColliders, bool killProjectile) {
    GameObject* g = GameObject::Create("Hat");
    // The object stays inactive until the body, the child collider and both flags are in place, so
    // the accessory wakes with its final settings rather than with the defaults.
    g->SetActive(false);
    g->GetTransform()->SetPosition(at);
    g->AddComponent<eng::Rigidbody>();
    GameObject* shape = GameObject::Create("Shape", g->GetTransform());
    shape->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
    auto* accessory = g->AddComponent<Accessory>();
    accessory->enableColliders = enableColliders;
    accessory->killProjectile = killProjectile;
    Utilities::SetLayer(g, "Enemy");
    g->SetActive(true);
    return accessory;
  }

  // A person dressed with the design's accessories, standing on nothing in particular.
  static Humanoid* Dressed(const Vector3& at, const ActorDesign& design) {
    // The order matters: the model is put under the object before Humanoid is added, and the
    // design is applied last because it goes through the character that the humanoid gives.
    GameObject* obj = GameObject::Create("Enemy");
    obj->GetTransform()->SetPosition(at);
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Characters/Actors/Bandit"),
                     obj->GetTransform());
    Utilities::SetLayer(obj, "Enemy");
    auto* humanoid = obj->AddComponent<Humanoid>();
    humanoid->GetCharacter()->UpdateCharacter(design);
    return humanoid;
  }
};

TEST_F(AccessoryTest, WornItRidesItsBoneAndItsColliderIsOnOnlyWhenAsked) {
  // The body must be kinematic and without gravity in both runs; only the collider follows the
  // flag. HasPhysics is true even with the collider off, so it tells whether the parts exist and
  // not whether they are enabled.
  for (bool enable : {false, true}) {
    SCOPED_TRACE(enable ? "colliders on" : "colliders off");
    Accessory* accessory = MakeAccessory({0, 1, 0}, enable, false);
    auto* body = accessory->GetComponent<eng::Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(accessory->GetComponentInChildren<eng::Collider>()->Enabled(), enable);
    EXPECT_TRUE(accessory->HasPhysics());
    EXPECT_FALSE(accessory->DestroysProjectile());
    EXPECT_FALSE(accessory->IgnoreMultiHitCheck());
    EXPECT_EQ(accessory->GetTarget(), accessory->GetTransform());
  }
  // The editor tool gives a bare accessory a body that rides its bone.
  GameObject* bare = GameObject::Create("Bare");
  auto* accessory = bare->AddComponent<Accessory>();
  EXPECT_FALSE(accessory->HasPhysics());
  // Adds the body alone. HasPhysics needs a collider as well, so it is false both before and after
  // this call.
  accessory->AddRigidBody();
  ASSERT_NE(bare->GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_TRUE(bare->GetComponent<eng::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(bare->GetComponent<eng::Rigidbody>()->UseGravity());
  EXPECT_FALSE(accessory->HasPhysics()) << "still no collider";
}

// The shipped cap and briefcase fall off their wearer with their push; the vest stays on the
// body's bone through the ragdoll's fall.
TEST_F(AccessoryTest, WhatDropsOnRagdollFallsOffAndTheRestStaysOnItsBone) {
  ActorDesign design;
  design.accessories = {{Slot::Head, 0}, {Slot::Body, 1}, {Slot::Hand, 0}};
  Humanoid* wearer = Dressed({0, 0, 0}, design);
  // Worn accessories are matched with `cases` by index, in the order of the design: head, body,
  // hand. The name check in the loop below stops the test if that order changes.
  const std::vector<GameObject*> worn = wearer->GetCharacter()->WornAccessories();
  ASSERT_EQ(worn.size(), 3u);
  struct Case {
    std::string name;
    bool drops;
  };
  const std::vector<Case> cases = {{"Cap", true}, {"Vest", false}, {"Briefcase", true}};
  // Parents and local positions are noted while the wearer is alive, since a dropped accessory has
  // no parent left to compare with.
  std::vector<eng::Transform*> bones;
  std::vector<Vector3> localPositions;
  for (size_t i = 0; i < worn.size(); ++i) {
    ASSERT_EQ(worn[i]->Name(), cases[i].name);
    bones.push_back(worn[i]->GetTransform()->Parent());
    localPositions.push_back(worn[i]->GetTransform()->LocalPosition());
    EXPECT_FALSE(worn[i]->GetComponent<eng::Collider>()->Enabled()) << cases[i].name;
  }

  ProjectileHitData hit;
  hit.rb = wearer->GetCharacter()->GetRigidBodies().front().Get();
  hit.damage = 100;
  hit.direction = {0, 0, 1};
  // The accessories react within this call: the checks that follow run before any frame is
  // stepped.
  wearer->OnHit(hit);
  ASSERT_FALSE(wearer->IsAlive());
  for (size_t i = 0; i < worn.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto* accessory = worn[i]->GetComponent<Accessory>();
    auto* body = worn[i]->GetComponent<eng::Rigidbody>();
    if (cases[i].drops) {
      EXPECT_EQ(worn[i]->GetTransform()->Parent(), nullptr);
      EXPECT_FALSE(body->IsKinematic());
      EXPECT_TRUE(body->UseGravity());
      EXPECT_TRUE(worn[i]->GetComponent<eng::Collider>()->Enabled());
      // The force acts as an impulse, so the speed it gives is force divided by mass; a force of 4
      // on a mass of 2 would give 2. No step has run yet, so gravity has not added to the
      // velocity.
      const Vector3 push = accessory->force / body->Mass();
      EXPECT_NEAR((body->Velocity() - push).Magnitude(), 0, 1e-4f);
    } else {
      EXPECT_EQ(worn[i]->GetTransform()->Parent(), bones[i]);
      EXPECT_TRUE(body->IsKinematic());
    }
  }
  // Taken after the hit and before the fall, as the base for the drop of more than one unit in the
  // next second.
  const std::vector<Vector3> before = {worn[0]->GetTransform()->Position(),
                                       worn[1]->GetTransform()->Position(),
                                       worn[2]->GetTransform()->Position()};
  StepSeconds(1);
  for (size_t i = 0; i < worn.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_LT(worn[i]->GetTransform()->Position().y, before[i].y - 1) << "it falls";
    // The vest's own body is kinematic, so it gets lower only because its bone falls with the
    // ragdoll. Its local position must therefore be exactly what it was.
    if (!cases[i].drops) {
      EXPECT_EQ(worn[i]->GetTransform()->Parent(), bones[i]);
      EXPECT_EQ(worn[i]->GetTransform()->LocalPosition(), localPositions[i]);
    }
  }
}

// A worn accessory with its collider on that stops bullets ends every shot that meets it, even
// one whose hit effect goes on through what it hits; nothing happens to the accessory. One that
// lets shots on is passed by the shots that can hit several things.
TEST_F(AccessoryTest, AKillingAccessoryStopsEveryShotAndIsLeftAsItWas) {
  struct Case {
    std::string bullet;
    bool kill;
    // Whether the body one unit behind the accessory is hit. It is false for the crossbow even at
    // a plain accessory, as that shot ends at the first thing it meets.
    bool behindHit;
  };
  const std::vector<Case> cases = {
      {"Prefabs/Bullets/AWP", true, false},      {"Prefabs/Bullets/Railgun", true, false},
      {"Prefabs/Bullets/Crossbow", true, false}, {"Prefabs/Bullets/AWP", false, true},
      {"Prefabs/Bullets/Railgun", false, true},  {"Prefabs/Bullets/Crossbow", false, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullet + (c.kill ? " at a killing accessory" : " at a plain accessory"));
    // Moves each case 20 units aside, to x = 20, 40 and so on, so what earlier cases left behind
    // is out of the line of fire.
    x += 20;
    record = {};
    // The accessory is 3 units ahead of the muzzle and the body 4, so the shot has to get past the
    // accessory to reach the body.
    Accessory* accessory = MakeAccessory({x, 1, 3}, true, c.kill);
    Body("Behind", {x, 1, 4});
    const Vector3 at = accessory->GetTransform()->Position();
    Projectile* shot = Fire(c.bullet, {x, 1, 0}, Vector3::forward(), SourceGun());
    // The handle turns false once the projectile is destroyed, which a raw pointer couldn't show.
    // The loop ends at that moment, or after 60 frames if the shot is still there.
    const eng::Ref<Projectile> handle(shot);
    for (int i = 0; i < 60 && handle; ++i)
      StepFrames(1);
    EXPECT_FALSE(handle) << "the shot ended";
    // An accessory never appears among the hits, so a shot it stops leaves the list empty.
    EXPECT_EQ(record.hits,
              c.behindHit ? std::vector<std::string>{"Behind"} : std::vector<std::string>{});
    // Asserted before the accessory is read again. A body that is still kinematic, at rest and in
    // its old place shows that the shot gave it no push.
    ASSERT_FALSE(accessory->IsDestroyPending());
    EXPECT_EQ(accessory->GetTransform()->Position(), at);
    EXPECT_TRUE(accessory->GetComponent<eng::Rigidbody>()->IsKinematic());
    EXPECT_EQ(accessory->GetComponent<eng::Rigidbody>()->Velocity(), Vector3::zero());
  }
}

}  // namespace
