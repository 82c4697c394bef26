#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Animator.h"
#include "anim/SkinnedMeshRenderer.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializableMap.h"
#include "engine/Transform.h"
#include "tween/Tween.h"

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

class CharacterData;
class IDroppable;
class FallPhysics;
struct ActorDesign;
struct BossDesign;
struct Design;
struct OutfitDesign;

// The body of every person in a level, the player's included: the head, body, legs and eyes
// meshes, the animator, the bones that carry accessories and guns, the ragdoll's rigid bodies and
// the accessories it wears. Spots dress it from a design, actors drive its animator through the
// parameter names below, and death switches its ragdoll on.
class Character : public eng::Behaviour {
  ENG_OBJECT(Character, eng::Behaviour)

 public:
  enum class Parts : int32_t { Head = 0, Body = 1, Legs = 2 };
  // Where an accessory is worn.
  enum class Accessories : int32_t { Head = 0, Hand = 1, HandWeapon = 2, Body = 3 };
  enum class Bones : int32_t {
    Head = 0,
    Body = 1,
    LeftHandGun = 2,
    LeftHandHolder = 3,
    RightHandGun = 4,
    RightHandHolder = 5,
  };
  enum class AnimationType : int32_t { Stand = 0, Move = 1, Hide = 2, Targeting = 3 };

  using BonesMap = eng::SerializableMap<Bones, eng::Ref<eng::Transform>>;

  // Animator parameters. Each has the one kind its uses need: "Shoot_R" is fired, so the
  // controller declares it a trigger, though the constant keeps its name.
  static constexpr const char* bool_move = "Move";
  static constexpr const char* bool_stand = "Stand";
  static constexpr const char* bool_hide = "Hide";
  static constexpr const char* bool_targeting = "Targeting";
  static constexpr const char* bool_blocker = "Blocker";
  static constexpr const char* trigger_hit = "Hit";
  static constexpr const char* trigger_reload = "Reload";
  static constexpr const char* trigger_alert = "Allert";
  static constexpr const char* trigger_change_state = "Change_State";
  static constexpr const char* float_move = "Move_Type";
  static constexpr const char* float_stand = "Stand_Type";
  static constexpr const char* float_target_y = "Target_Y";
  static constexpr const char* float_target_x = "Target_X";
  static constexpr const char* float_shoot_r = "Shoot_R";
  static constexpr const char* float_weapon_eq = "Weapon_Equipped";
  static constexpr const char* float_weapon_variation = "Weapon_Variation";
  static constexpr const char* float_seat_high = "In_Car_Hight";
  static constexpr const char* layer_shielding = "Shielding";

  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::SkinnedMeshRenderer> bodyMesh;
  eng::Ref<eng::SkinnedMeshRenderer> headMesh;
  eng::Ref<eng::SkinnedMeshRenderer> legsMesh;
  eng::Ref<eng::SkinnedMeshRenderer> eyesMesh;
  // May be unset: a plain push then.
  eng::AssetRef<FallPhysics> fallPhysics;
  BonesMap bones;

  // Dressing. An actor or boss design takes the registry's data of its type (a random one when
  // its type has none); an outfit also shows the eyes (the player).
  void UpdateCharacter(const ActorDesign& design);
  void UpdateCharacter(const BossDesign& design);
  void UpdateCharacter(const OutfitDesign& design);
  // The looks of `data` (null: left as they are) and the accessories of `design`.
  void Dress(const CharacterData* data, const Design& design);
  void UpdateVisual(const CharacterData& data);
  // A part is shown only when the data has a mesh for it. With `separate`, a part whose material
  // entry is missing takes the first entry (logged by UpdateVisual, once per dressing).
  void SetPart(Parts part, const CharacterData& data);
  // Replaces what is worn with the design's accessories; an entry beyond its slot's list is
  // skipped with an error naming the character.
  void AddAccessories(const Design& design);
  // The target's distinct accessory: nothing below 2; an index beyond the list is skipped with an
  // error naming the character.
  void AddDistinctFeature(int feature);
  Bones GetBoneFromAccessory(Accessories slot) const;
  // Hand bones hold one thing: an occupied one is emptied first, with an error. Head and body
  // take several. What can be dropped (a gun) falls when the ragdoll starts.
  void AttatchObjectToBone(eng::GameObject& obj, Bones bone);
  // Null when the bone is not mapped.
  eng::Transform* GetBone(Bones bone) const;
  bool HasItemOnBone(Bones bone) const;
  // The accessory objects worn now.
  std::vector<eng::GameObject*> WornAccessories() const;
  // The outfit protects (the last accessory worn decides).
  bool Protected() const { return _protected; }

  // Animation.
  void SwitchAnimationTo(AnimationType type);
  void UpdateState();
  static const char* GetAnimationFromType(AnimationType type);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetAnimationSpeed(float speed);
  // Restarts the parameter's ease from its current value; the tween dies with the character.
  void DOFloat(const std::string& name, float value, float duration);

  // Ragdoll and bodies: those of the body's parts, not those of what it carries.
  void CollectRigidBodies();
  const std::vector<eng::Ref<eng::Rigidbody>>& GetRigidBodies();
  // Destroys every body with its joint (an editor tool).
  void RemoveRigidBodies();
  // On: the animator stops and the bodies fall freely; what the bones hold that can be dropped is
  // dropped, once, and the worn accessories are forgotten. Off: the bodies follow the animation
  // (kinematic when asked). A ragdoll that has come to rest (its bodies' speed and spin, weighed
  // by mass, below kSettledSpeed and kSettledSpin for kSettleSeconds), or that still moves
  // kLongestFall seconds after it went on, is put to sleep: a push wakes it again.
  void ToggleRagdoll(bool on, bool kinematic);
  // Whether the ragdoll is on and has been put to sleep since.
  bool RagdollAsleep() const { return _ragdollOn && _ragdollAsleep; }

  static constexpr float kSettledSpeed = 0.1f;
  static constexpr float kSettledSpin = 0.5f;
  static constexpr float kSettleSeconds = 0.25f;
  static constexpr float kLongestFall = 5.0f;
  void PlayFallPhysics();
  void ToggleRenderes(bool on);
  void TurnOffShadows();

  static void Reflect(eng::TypeBuilder<Character>& t) {
    t.Field("animator", &Character::animator)
        .Field("bodyMesh", &Character::bodyMesh)
        .Field("headMesh", &Character::headMesh)
        .Field("legsMesh", &Character::legsMesh)
        .Field("eyesMesh", &Character::eyesMesh)
        .Field("fallPhysics", &Character::fallPhysics)
        .Field("bones", &Character::bones);
  }

 protected:
  void FixedUpdate() override;

 private:
  eng::SkinnedMeshRenderer* PartRenderer(Parts part) const;
  // Whether the ragdoll's speed and spin, averaged over its bodies by mass, are below the settled
  // ones.
  bool RagdollResting();
  void SleepRagdoll();
  void RecordRenderers();

  std::vector<eng::Ref<eng::Rigidbody>> rbs;
  std::vector<eng::Ref<eng::GameObject>> accessories;
  std::vector<eng::Ref<IDroppable>> droppables;
  std::map<std::string, eng::Tween, std::less<>> toFloatTweens;
  std::vector<std::pair<eng::Ref<eng::SkinnedMeshRenderer>, bool>> rendererStates;
  bool _protected = false;
  bool _ragdollOn = false;
  bool _ragdollAsleep = false;
  // Seconds since the ragdoll went on, and those it has been resting.
  float _ragdollSeconds = 0;
  float _restingSeconds = 0;
  // A part fell back to the first material in this dressing (one error per dressing).
  bool _materialFellBack = false;
};
