#include "world/Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "anim/SkinnedMeshRenderer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "player/CinemaCameraController.h"
#include "player/IDroppable.h"
#include "world/ActorCharacterData.h"
#include "world/ActorDesign.h"
#include "world/BossCharacterData.h"
#include "world/BossDesign.h"
#include "world/CharacterFixture.h"
#include "world/SniperGlare.h"

namespace {

using namespace std::string_literals;
using eng::AnimatorParameterType;
using eng::LogLevel;
using Bones = Character::Bones;
using Slot = Character::Accessories;

class CharacterTest : public test::CharacterFixture {};

// Every parameter the game sets or fires, with the one kind its uses need.
struct Parameter {
  const char* name;
  AnimatorParameterType kind;
};
const Parameter kParameters[] = {
    {"Move", AnimatorParameterType::Bool},
    {"Stand", AnimatorParameterType::Bool},
    {"Hide", AnimatorParameterType::Bool},
    {"Targeting", AnimatorParameterType::Bool},
    {"Blocker", AnimatorParameterType::Bool},
    {"Hit", AnimatorParameterType::Trigger},
    {"Reload", AnimatorParameterType::Trigger},
    {"Allert", AnimatorParameterType::Trigger},
    {"Change_State", AnimatorParameterType::Trigger},
    {"Level_Finish", AnimatorParameterType::Trigger},
    {"Shoot_R", AnimatorParameterType::Trigger},
    {"Move_Type", AnimatorParameterType::Float},
    {"Stand_Type", AnimatorParameterType::Float},
    {"Target_Y", AnimatorParameterType::Float},
    {"Target_X", AnimatorParameterType::Float},
    {"Weapon_Equipped", AnimatorParameterType::Float},
    {"Weapon_Variation", AnimatorParameterType::Float},
    {"In_Car_Hight", AnimatorParameterType::Float},
    {"Randomizer", AnimatorParameterType::Float},
    {"Speed_Randomizer", AnimatorParameterType::Float},
    {"Reload_Speed", AnimatorParameterType::Float},
    {"Random_Chance", AnimatorParameterType::Int},
};

// Each kind of person and boss the registry names has a character template of its own: a body
// with its parts, the ragdoll's eleven jointed bodies at rest, the mount points and an animator
// whose controller declares every parameter the game uses.
TEST_F(CharacterTest, EveryRegisteredKindHasACompleteCharacterTemplate) {
  std::vector<const CharacterData*> kinds;
  for (const auto& data : resources->enemies)
    kinds.push_back(data.Get());
  for (const auto& data : resources->bosses)
    kinds.push_back(data.Get());
  ASSERT_EQ(kinds.size(), 11u);
  for (const CharacterData* data : kinds) {
    ASSERT_NE(data, nullptr);
    SCOPED_TRACE(data->character.Path());
    ASSERT_NE(data->character.Get(), nullptr);
    Character* character = eng::Instantiate(*data->character.Get())->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    for (const auto* part : {character->headMesh.Get(), character->bodyMesh.Get(),
                             character->legsMesh.Get(), character->eyesMesh.Get()})
      EXPECT_NE(part, nullptr);
    EXPECT_EQ(character->headMesh->SharedMesh(), data->meshes[0].Get());
    for (Bones bone : {Bones::Head, Bones::Body, Bones::LeftHandGun, Bones::LeftHandHolder,
                       Bones::RightHandGun, Bones::RightHandHolder})
      EXPECT_NE(character->GetBone(bone), nullptr) << static_cast<int>(bone);

    const auto& bodies = character->GetRigidBodies();
    EXPECT_EQ(bodies.size(), 11u);
    int joints = 0;
    for (const auto& body : bodies) {
      EXPECT_TRUE(body->IsKinematic()) << body->Name();
      if (eng::Joint* joint = body->GetComponent<eng::Joint>()) {
        ++joints;
        EXPECT_NE(joint->connectedBody.Get(), nullptr) << body->Name();
      }
    }
    EXPECT_EQ(joints, 10);
    EXPECT_TRUE(character->GetBone(Bones::Head)->Parent()->CompareTag("Hitbox_Head"));

    const eng::AnimatorController* controller = character->animator->Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->Problems().empty());
    for (const Parameter& p : kParameters) {
      const eng::AnimatorParameter* found = controller->FindParameter(p.name);
      ASSERT_NE(found, nullptr) << p.name;
      EXPECT_EQ(found->kind, p.kind) << p.name;
    }
    EXPECT_EQ(character->animator->GetLayerIndex(Character::layer_shielding), 1);
  }
}

// A design dresses the body: the kind's meshes and materials, then the accessories on their
// bones, the hands filling left then right.
TEST_F(CharacterTest, ADesignDressesTheBodyAndHangsItsAccessories) {
  Character* character = MakeCharacter("Characters/Character");
  ActorDesign design;
  design.type = Actors::Banker;
  design.accessories = {{Slot::Head, 1}, {Slot::Hand, 0}, {Slot::Hand, 1}, {Slot::Body, 0}};
  character->UpdateCharacter(design);
  const ActorCharacterData* banker = resources->GetActor(Actors::Banker);
  EXPECT_EQ(character->bodyMesh->SharedMesh(), banker->meshes[1].Get());
  EXPECT_EQ(character->legsMesh->SharedMaterial(), banker->material.Get());
  EXPECT_TRUE(character->HasItemOnBone(Bones::LeftHandHolder));
  EXPECT_TRUE(character->HasItemOnBone(Bones::RightHandHolder));
  EXPECT_EQ(character->GetBone(Bones::Head)->ChildCount(), 1);
  EXPECT_EQ(character->GetBone(Bones::Body)->ChildCount(), 1);
  // What is worn in the hand as a weapon goes on the head bone.
  EXPECT_EQ(character->GetBoneFromAccessory(Slot::HandWeapon), Bones::Head);
  EXPECT_EQ(character->WornAccessories().size(), 4u);
  // The briefcase's carrying layer is raised.
  EXPECT_EQ(character->animator->GetLayerWeight(2), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // A third thing for the hands replaces what the right hand holds, with an error.
  character->AddAccessories(ActorDesign{});
  StepFrames(1);
  EXPECT_FALSE(character->HasItemOnBone(Bones::LeftHandHolder));
  eng::GameObject* first = eng::GameObject::Create("First");
  eng::GameObject* second = eng::GameObject::Create("Second");
  character->AttatchObjectToBone(*first, Bones::RightHandHolder);
  character->AttatchObjectToBone(*second, Bones::RightHandHolder);
  EXPECT_TRUE(log.Contains("This unit (Character) already has item (First) on 5", LogLevel::Error));
  EXPECT_EQ(character->GetBone(Bones::RightHandHolder)->ChildCount(), 1);
  EXPECT_EQ(character->GetBone(Bones::RightHandHolder)->GetChild(0)->GetGameObject(), second);
}

// Level data may name more than the lists hold: the character still dresses, skipping or falling
// back, with one error line that names it each time.
TEST_F(CharacterTest, LevelDataBeyondTheListsIsSkippedWithOneErrorNamingTheCharacter) {
  struct Case {
    const char* what;
    std::function<void(Character&)> dress;
    const char* error;
  };
  const Case cases[] = {
      {"accessory index",
       [](Character& c) {
         ActorDesign design;
         design.accessories = {{Slot::Head, 0}, {Slot::Head, 40}, {Slot::Body, -1}};
         c.UpdateCharacter(design);
       },
       "Bandit: no accessory 40 in slot 0; skipped"},
      {"distinct feature", [](Character& c) { c.AddDistinctFeature(9); },
       "Bandit: no distinct feature 9; skipped"},
      {"material list",
       [](Character& c) {
         CharacterData data;
         data.meshes = {"Meshes/Characters/Bandit_Head"s, "Meshes/Characters/Bandit_Body"s,
                        "Meshes/Characters/Bandit_Legs"s};
         data.separate = true;
         data.materials = {"Materials/Characters/Tucker"s};
         c.UpdateVisual(data);
         EXPECT_EQ(c.legsMesh->SharedMaterial(), data.materials[0].Get());
       },
       "Bandit: the character data has 1 materials for its 3 parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    Character* character = MakeCharacter();
    c.dress(*character);
    EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), c.what == std::string("accessory index") ? 2u : 1u);
  }
  // Below 2 the distinct entries are reserved and carry nothing.
  log.Clear();
  Character* plain = MakeCharacter();
  plain->AddDistinctFeature(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(plain->GetBone(Bones::Head)->ChildCount(), 0);
}

// A character data without a legs mesh hides the legs; a boss design takes the boss's looks.
TEST_F(CharacterTest, APartWithoutAMeshIsHidden) {
  Character* character = MakeCharacter();
  CharacterData data;
  data.meshes = {"Meshes/Characters/Tucker_Head"s, "Meshes/Characters/Tucker_Body"s};
  data.material = "Materials/Characters/Tucker"s;
  character->UpdateVisual(data);
  EXPECT_FALSE(character->legsMesh->Enabled());
  EXPECT_TRUE(character->bodyMesh->Enabled());

  BossDesign boss;
  boss.type = Bosses::PunkBoss;
  character->UpdateCharacter(boss);
  EXPECT_EQ(character->headMesh->SharedMesh(),
            resources->GetBoss(Bosses::PunkBoss)->meshes[0].Get());
  EXPECT_TRUE(character->legsMesh->Enabled());
}

// The animation type sets one pose flag and asks for a state change; an eased float restarts
// from where it stands.
TEST_F(CharacterTest, AnimationTypesAndEasedFloats) {
  Character* character = MakeCharacter();
  eng::Animator& animator = *character->animator;
  character->SwitchAnimationTo(Character::AnimationType::Hide);
  EXPECT_TRUE(animator.GetBool("Hide"));
  EXPECT_FALSE(animator.GetBool("Stand"));
  EXPECT_FALSE(animator.GetBool("Move"));
  StepFrames(1);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Hide");

  character->DOFloat("Target_Y", 1.0f, 1.0f);
  StepSeconds(0.5);
  const float halfway = animator.GetFloat("Target_Y");
  EXPECT_GT(halfway, 0.3f);
  character->DOFloat("Target_Y", 0.0f, 1.0f);
  StepFrames(1);
  EXPECT_NEAR(animator.GetFloat("Target_Y"), halfway, 0.05f);
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(animator.GetFloat("Target_Y"), 0.0f);
}

}  // namespace

namespace {

// The standing state varies itself: a playback speed on entering, a pose value and a chance on
// every update, each of the kind the controller declares.
TEST_F(CharacterTest, TheStandingStateDrawsItsRandomValues) {
  Character* character = MakeCharacter();
  eng::Animator& animator = *character->animator;
  StepFrames(1);
  ASSERT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Stand");
  for (int i = 0; i < 20; ++i) {
    StepFrames(1);
    const float speed = animator.GetFloat("Speed_Randomizer");
    EXPECT_GE(speed, 0.8f);
    EXPECT_LE(speed, 1.5f);
    EXPECT_GE(animator.GetFloat("Randomizer"), 0.2f);
    EXPECT_LE(animator.GetFloat("Randomizer"), 2.0f);
    EXPECT_GE(animator.GetInteger("Random_Chance"), 1);
    EXPECT_LT(animator.GetInteger("Random_Chance"), 1000);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// The big glare of a sniper's scope shows on the third-person camera only.
TEST_F(CharacterTest, TheSniperGlareShowsOnTheThirdPersonCamera) {
  eng::GameObject* scope = eng::GameObject::Create("Scope");
  eng::GameObject* big = eng::GameObject::Create("BigGlare", scope->GetTransform());
  auto* glare = scope->AddComponent<SniperGlare>();
  glare->bigGlare = big;
  for (const auto& [camera, shown] :
       {std::pair{Cameras::ThirdPerson, true}, std::pair{Cameras::FirstPerson, false},
        std::pair{Cameras::ThirdPerson, true}}) {
    CinemaCameraController::onZoomLevelsUpdate.Raise(40.0f, camera);
    EXPECT_EQ(big->ActiveSelf(), shown);
  }
  scope->SetActive(false);
  CinemaCameraController::onZoomLevelsUpdate.Raise(40.0f, Cameras::FirstPerson);
  EXPECT_TRUE(big->ActiveSelf());  // it listens only while enabled
}

}  // namespace

namespace {

// Held in a hand, counting its drops.
class Held : public eng::Behaviour, public IDroppable {
  ENG_OBJECT(Held, eng::Behaviour)

 public:
  int drops = 0;
  void InitColliders() override {}
  void OnDrop() override { ++drops; }
};
ENG_REGISTER(Held)

// Switching the ragdoll on drops what the hands hold, once, and forgets the worn accessories.
TEST_F(CharacterTest, TheRagdollDropsWhatIsHeldOnce) {
  Character* character = MakeCharacter();
  ActorDesign design;
  design.accessories = {{Slot::Head, 0}};
  character->UpdateCharacter(design);
  eng::GameObject* gun = eng::GameObject::Create("Gun");
  auto* held = gun->AddComponent<Held>();
  character->AttatchObjectToBone(*gun, Bones::RightHandGun);
  character->ToggleRagdoll(true, false);
  EXPECT_EQ(held->drops, 1);
  EXPECT_TRUE(character->WornAccessories().empty());
  for (const auto& body : character->GetRigidBodies())
    EXPECT_FALSE(body->IsKinematic());
  character->ToggleRagdoll(false, true);
  character->ToggleRagdoll(true, false);
  EXPECT_EQ(held->drops, 1);
}

// A dead body falls, comes to rest and is put to sleep, so a level full of the dead costs its
// physics nothing; a push sets it moving again, and it settles again after.
TEST_F(CharacterTest, ASettledRagdollSleepsUntilAPushWakesIt) {
  eng::GameObject* ground = eng::GameObject::Create("Ground");
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 20});
  Character* character = MakeCharacter();
  character->GetTransform()->SetPosition({0, 0.5f, 0});
  const eng::Transform* hips = character->GetRigidBodies().front()->GetTransform();
  const float standing = hips->Position().y;
  character->ToggleRagdoll(true, false);
  const auto asleep = [character] {
    for (const auto& body : character->GetRigidBodies()) {
      if (!body->IsSleeping()) return false;
    }
    return true;
  };
  // At rest well before the longest fall.
  int frames = 0;
  while (!character->RagdollAsleep() && frames < 600) {
    eng::Engine::RunFrames(1);
    ++frames;
  }
  EXPECT_LT(frames, 60 * (Character::kLongestFall - 1));
  EXPECT_TRUE(asleep());
  const eng::Vector3 lying = hips->Position();
  EXPECT_LT(lying.y, standing - 0.3f) << "the body fell before it slept";

  character->GetRigidBodies().front()->AddForce({0, 150, 150}, eng::ForceMode::Impulse);
  eng::Engine::RunFrames(2);
  EXPECT_FALSE(character->RagdollAsleep());
  EXPECT_FALSE(asleep());
  eng::Engine::RunSeconds(Character::kLongestFall + 0.1);
  EXPECT_TRUE(asleep());
  EXPECT_GT(eng::Vector3::Distance(hips->Position(), lying), 0.5f) << "the push moved the body";
}

// A person shot dead falls as a ragdoll whose joints hold every step (no limb comes away from
// the body it hangs from), lands on the ground without sinking into it, stops sliding within a
// second or so, and sleeps lying there.
TEST_F(CharacterTest, AShotRagdollsJointsHoldAndItComesToRestOnTheGround) {
  eng::GameObject* ground = eng::GameObject::Create("Ground");
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->SetSize({20, 1, 20});
  Character* character = MakeCharacter();
  // Where each joint's anchor sits in the body it hangs from, at the rest pose.
  struct Hold {
    const eng::Joint* joint;
    const eng::Transform* connected;
    eng::Vector3 anchor;
  };
  std::vector<Hold> holds;
  for (const auto& body : character->GetRigidBodies()) {
    const eng::Joint* joint = body->GetComponent<eng::Joint>();
    if (joint == nullptr) continue;
    const eng::Transform* connected = joint->connectedBody->GetTransform();
    holds.push_back(
        {joint, connected,
         connected->InverseTransformPoint(joint->GetTransform()->TransformPoint(joint->anchor))});
  }
  ASSERT_EQ(holds.size(), 10u);
  character->ToggleRagdoll(true, false);
  character->PlayFallPhysics();
  // A shot's push at the chest.
  character->GetRigidBodies()[1]->AddForce({0, 0, 40}, eng::ForceMode::Impulse);
  float worstGap = 0;
  int frames = 0;
  while (!character->RagdollAsleep() && frames < 600) {
    eng::Engine::RunFrames(1);
    ++frames;
    for (const Hold& h : holds) {
      const eng::Vector3 own = h.joint->GetTransform()->TransformPoint(h.joint->anchor);
      worstGap =
          std::max(worstGap, eng::Vector3::Distance(own, h.connected->TransformPoint(h.anchor)));
    }
  }
  EXPECT_LT(worstGap, 0.03f) << "a limb came away from its joint";
  EXPECT_LT(frames, 60 * 2.5) << "the body took long to come to rest";
  float lowest = 10;
  for (const auto& body : character->GetRigidBodies()) {
    SCOPED_TRACE(body->Name());
    const eng::Bounds bounds = body->GetComponent<eng::Collider>()->WorldBounds();
    EXPECT_GT(bounds.Min().y, -0.03f) << "sunk into the ground";
    EXPECT_LT(bounds.Max().y, 0.6f) << "asleep in mid-air";
    EXPECT_TRUE(body->IsSleeping());
    lowest = std::min(lowest, bounds.Min().y);
  }
  EXPECT_LT(lowest, 0.03f);
}

// One that never comes to rest (it fell out of the world) sleeps once it has moved for the
// longest fall.
TEST_F(CharacterTest, ARagdollStillFallingAfterTheLongestFallSleeps) {
  Character* character = MakeCharacter();
  character->ToggleRagdoll(true, false);
  eng::Engine::RunSeconds(Character::kLongestFall - 0.5);
  EXPECT_FALSE(character->RagdollAsleep());
  eng::Engine::RunSeconds(1.0);
  EXPECT_TRUE(character->RagdollAsleep());
  for (const auto& body : character->GetRigidBodies())
    EXPECT_TRUE(body->IsSleeping());
}

}  // namespace
