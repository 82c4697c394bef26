/*
 * Dresses a person with meshes, materials and accessories, passes parameters to its animator, and
 * hands its body over to physics when it falls. Each UpdateCharacter looks up character data and
 * goes through Dress, which sets the three parts and then replaces the accessories. Objects put on
 * bones are remembered in droppables until ToggleRagdoll(true) lets them drop. From then on
 * FixedUpdate watches the bodies and puts them to sleep once they have settled or fallen for too
 * long. The body list is collected on first use and shared by the ragdoll, fall and removal code.
 */
#include "world/Character.h"

#include <utility>

#include "anim/Animator.h"
#include "anim/SkinnedMeshRenderer.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "physics/Joint.h"
#include "physics/Rigidbody.h"
#include "player/IDroppable.h"
#include "tween/ParameterTweens.h"
#include "world/ActorDesign.h"
#include "world/BossDesign.h"
#include "world/CharacterData.h"
#include "world/FallPhysics.h"
#include "world/OutfitDesign.h"

ENG_REGISTER(Character)

namespace {

constexpr const char* kLegsMeshName = "Legs_Mesh";

bool IsHandBone(Character::Bones bone) {
  return bone == Character::Bones::LeftHandGun || bone == Character::Bones::LeftHandHolder ||
         bone == Character::Bones::RightHandGun || bone == Character::Bones::RightHandHolder;
}

}  // namespace

void Character::UpdateCharacter(const ActorDesign& design) {
  const GameResources* resources = The::Resources.Get();
  Dress(resources != nullptr ? resources->GetActor(design.type) : nullptr, design);
}

void Character::UpdateCharacter(const BossDesign& design) {
  const GameResources* resources = The::Resources.Get();
  Dress(resources != nullptr ? resources->GetBoss(design.type) : nullptr, design);
}

void Character::UpdateCharacter(const OutfitDesign& design) {
  const GameResources* resources = The::Resources.Get();
  Dress(resources != nullptr ? resources->GetOutfit(design.type) : nullptr, design);
  // Runs whether or not the outfit's data was found.
  if (eyesMesh) eyesMesh->SetEnabled(true);
}

void Character::Dress(const CharacterData* data, const Design& design) {
  // Without data the present meshes stay, but the accessories are still replaced.
  if (data != nullptr) UpdateVisual(*data);
  AddAccessories(design);
}

void Character::UpdateVisual(const CharacterData& data) {
  // SetPart raises this flag, so a short material list is logged once for all three parts, not
  // once for each.
  _materialFellBack = false;
  SetPart(Parts::Head, data);
  SetPart(Parts::Body, data);
  SetPart(Parts::Legs, data);
  if (_materialFellBack) {
    eng::Log::Error(
        "{}: the character data has {} materials for its 3 parts; the first is used "
        "for the others",
        Name(), data.materials.size());
  }
}

eng::SkinnedMeshRenderer* Character::PartRenderer(Parts part) const {
  switch (part) {
    case Parts::Head:
      return headMesh.Get();
    case Parts::Body:
      return bodyMesh.Get();
    case Parts::Legs:
      return legsMesh.Get();
  }
  return nullptr;
}

void Character::SetPart(Parts part, const CharacterData& data) {
  const auto index = static_cast<size_t>(part);
  // A part that has no mesh in the data is hidden by switching its renderer off, and its old mesh
  // and material are left alone.
  eng::Mesh* mesh = index < data.meshes.size() ? data.meshes[index].Get() : nullptr;
  if (eng::SkinnedMeshRenderer* renderer = PartRenderer(part)) {
    renderer->SetEnabled(mesh != nullptr);
    if (mesh != nullptr) {
      renderer->SetSharedMesh(mesh);
      eng::Material* material = data.material.Get();
      // Separate data takes the material at the part's own index. With two materials, the part at
      // index 2 gets the first one and the flag is raised; with an empty list, the shared material
      // is used and nothing is logged.
      if (data.separate) {
        if (index < data.materials.size()) {
          material = data.materials[index].Get();
        } else if (!data.materials.empty()) {
          material = data.materials.front().Get();
          _materialFellBack = true;
        }
      }
      renderer->SetSharedMaterial(material);
    }
  }
  RecordRenderers();
}

void Character::RecordRenderers() {
  for (eng::SkinnedMeshRenderer* renderer :
       GetComponentsInChildren<eng::SkinnedMeshRenderer>(true)) {
    // Left out of the records, so this code does not make ToggleRenderes switch that renderer.
    if (renderer->Name() == kLegsMeshName) continue;
    bool known = false;
    for (const auto& [recorded, enabled] : rendererStates)
      known = known || recorded.Get() == renderer;
    // The enabled state is stored only when a renderer is first seen; later calls keep that entry,
    // even if the renderer has been switched since.
    if (!known) rendererStates.emplace_back(renderer, renderer->Enabled());
  }
}

void Character::AddAccessories(const Design& design) {
  for (const eng::Ref<eng::GameObject>& worn : accessories) {
    if (worn) eng::Destroy(worn.Get());
  }
  // The old accessories are forgotten even when no resources are found and nothing new can be put
  // on.
  accessories.clear();
  const GameResources* resources = The::Resources.Get();
  if (resources == nullptr) return;
  for (const Design::AccessoryIndex& entry : design.accessories) {
    const AccessoriesData::Data* data = resources->GetAccessory(entry.bone, entry.index);
    const eng::Template* t = data != nullptr ? data->obj.Get() : nullptr;
    if (t == nullptr) {
      // A missing entry costs only itself; the rest of the design is still put on.
      eng::Log::Error("{}: no accessory {} in slot {}; skipped", Name(), entry.index,
                      static_cast<int>(entry.bone));
      continue;
    }
    eng::GameObject* obj = eng::Instantiate(*t);
    AttatchObjectToBone(*obj, GetBoneFromAccessory(entry.bone));
    accessories.emplace_back(obj);
    if (animator) animator->SetLayerWeight(data->layer, 1.0f);
    _protected = data->protective;
  }
}

void Character::AddDistinctFeature(int feature) {
  // Values below 2 stand for no feature, so they return without an error.
  if (feature < 2) return;
  const GameResources* resources = The::Resources.Get();
  const DistinctAccessoriesData::Data* data =
      resources != nullptr ? resources->GetDistinct(feature) : nullptr;
  if (data == nullptr) {
    eng::Log::Error("{}: no distinct feature {}; skipped", Name(), feature);
    return;
  }
  const eng::Template* t = data->obj.Get();
  if (t == nullptr) return;
  eng::GameObject* obj = eng::Instantiate(*t);
  // Not added to accessories, so a later AddAccessories does not destroy the feature along with
  // the old accessories.
  AttatchObjectToBone(*obj, GetBoneFromAccessory(data->bone));
}

Character::Bones Character::GetBoneFromAccessory(Accessories slot) const {
  switch (slot) {
    case Accessories::Hand:
      // The first hand item goes to the left and the second to the right. A third also gets the
      // right hand, where AttatchObjectToBone removes the item already held.
      return HasItemOnBone(Bones::LeftHandHolder) ? Bones::RightHandHolder : Bones::LeftHandHolder;
    case Accessories::Body:
      return Bones::Body;
    case Accessories::Head:
    case Accessories::HandWeapon:
      return Bones::Head;
  }
  return Bones::Head;
}

void Character::AttatchObjectToBone(eng::GameObject& obj, Bones bone) {
  eng::Transform* target = GetBone(bone);
  if (target == nullptr) {
    eng::Log::Error("{}: no bone {} to carry \"{}\"", Name(), static_cast<int>(bone), obj.Name());
    // The object was already created by the caller, so without a bone it would stay behind in the
    // scene unattached.
    eng::Destroy(&obj);
    return;
  }
  // Only hand bones are limited to one item; other bones can carry several side by side.
  if (IsHandBone(bone) && target->ChildCount() > 0) {
    eng::Log::Error("This unit ({}) already has item ({}) on {}", Name(),
                    target->GetChild(0)->GetGameObject()->Name(), static_cast<int>(bone));
    for (int i = 0; i < target->ChildCount(); ++i)
      eng::Destroy(target->GetChild(i)->GetGameObject());
    // The destroyed ones leave at the end of the frame; a new holder must not count them.
    for (int i = target->ChildCount() - 1; i >= 0; --i)
      target->GetChild(i)->SetParent(nullptr, true);
  }
  obj.GetTransform()->SetParent(target, false);
  if (IDroppable* droppable = obj.GetComponentInChildren<IDroppable>(true)) {
    // An object attached again, for instance moved to another bone, must not be listed twice, or
    // it would be told to drop twice.
    bool known = false;
    for (const eng::Ref<IDroppable>& d : droppables)
      known = known || d.Get() == droppable;
    if (!known) droppables.emplace_back(droppable);
  }
}

eng::Transform* Character::GetBone(Bones bone) const {
  eng::Ref<eng::Transform> found;
  // Null both for a bone missing from the map and for one whose transform is gone.
  return bones.TryGetValue(bone, found) ? found.Get() : nullptr;
}

bool Character::HasItemOnBone(Bones bone) const {
  const eng::Transform* t = GetBone(bone);
  return t != nullptr && t->ChildCount() > 0;
}

std::vector<eng::GameObject*> Character::WornAccessories() const {
  std::vector<eng::GameObject*> worn;
  for (const eng::Ref<eng::GameObject>& a : accessories) {
    if (a) worn.push_back(a.Get());
  }
  return worn;
}

void Character::SwitchAnimationTo(AnimationType type) {
  SetBool(bool_targeting, type == AnimationType::Targeting);
  SetBool(bool_move, type == AnimationType::Move);
  SetBool(bool_hide, type == AnimationType::Hide);
  SetBool(bool_stand, type == AnimationType::Stand);
  // Fired after the four flags are set, so the transition it starts finds exactly one of them
  // true.
  SetTrigger(trigger_change_state);
}

void Character::UpdateState() {
  // Fires the same trigger but leaves the flags alone, so the animator chooses again from their
  // present values.
  SetTrigger(trigger_change_state);
}

const char* Character::GetAnimationFromType(AnimationType type) {
  switch (type) {
    case AnimationType::Move:
      return bool_move;
    case AnimationType::Hide:
      return bool_hide;
    case AnimationType::Targeting:
      return bool_targeting;
    case AnimationType::Stand:
      break;
  }
  return bool_stand;
}

void Character::SetTrigger(std::string_view name) {
  // Like the other setters here, does nothing without an animator, so callers need not check for
  // one.
  if (animator) animator->SetTrigger(name);
}

void Character::ResetTrigger(std::string_view name) {
  if (animator) animator->ResetTrigger(name);
}

void Character::SetBool(std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void Character::SetFloat(std::string_view name, float value) {
  if (animator) animator->SetFloat(name, value);
}

void Character::SetInt(std::string_view name, int value) {
  if (animator) animator->SetInteger(name, value);
}

void Character::SetAnimationSpeed(float speed) {
  if (animator) animator->SetSpeed(speed);
}

void Character::DOFloat(const std::string& name, float value, float duration) {
  if (!animator) return;
  // Two tweens on one parameter would overwrite each other every frame, so the earlier one is
  // ended before its place in the map is taken.
  if (auto it = toFloatTweens.find(name); it != toFloatTweens.end()) it->second.Kill();
  toFloatTweens[name] = eng::ParameterTweens::Float(*animator, name, value, duration);
}

void Character::CollectRigidBodies() {
  rbs.clear();
  for (eng::Rigidbody* body : GetComponentsInChildren<eng::Rigidbody>()) {
    // What the bones carry has a body of its own, which its drop lets fall or leaves on the bone.
    if (body->GetComponentInParent<IDroppable>() == nullptr) rbs.emplace_back(body);
  }
}

const std::vector<eng::Ref<eng::Rigidbody>>& Character::GetRigidBodies() {
  // An empty list counts as not yet collected, so a character without bodies is searched again on
  // every call.
  if (rbs.empty()) CollectRigidBodies();
  return rbs;
}

void Character::RemoveRigidBodies() {
  for (const eng::Ref<eng::Rigidbody>& body : GetRigidBodies()) {
    if (!body) continue;
    // The joint goes first because it depends on the body it is attached to.
    if (eng::Joint* joint = body->GetComponent<eng::Joint>()) eng::Destroy(joint);
    eng::Destroy(body.Get());
  }
  rbs.clear();
}

void Character::ToggleRagdoll(bool on, bool kinematic) {
  // A running animator would keep writing poses to the bones that physics is meant to move.
  if (animator) animator->SetEnabled(!on);
  // The timers start from zero on each switch, so a second fall is not cut short by the time spent
  // in the first.
  _ragdollOn = on;
  _ragdollAsleep = false;
  _ragdollSeconds = 0;
  _restingSeconds = 0;
  for (const eng::Ref<eng::Rigidbody>& ref : GetRigidBodies()) {
    eng::Rigidbody* body = ref.Get();
    if (body == nullptr) continue;
    if (on) {
      // Freezing everything first leaves the body at rest when it is let go.
      body->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
      body->SetConstraints(eng::RigidbodyConstraints::None);
      body->SetUseGravity(true);
      body->SetIsKinematic(false);
    } else {
      body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
      // The kinematic argument matters only here; a body released as a ragdoll is made
      // non-kinematic whatever was passed.
      body->SetIsKinematic(kinematic);
      body->SetUseGravity(false);
    }
  }
  if (!on) return;
  // Taken out first: a drop may reach back into this character.
  const std::vector<eng::Ref<IDroppable>> dropped = std::exchange(droppables, {});
  for (const eng::Ref<IDroppable>& droppable : dropped) {
    if (IDroppable* d = droppable.Get()) d->OnDrop();
  }
  // What was worn no longer belongs to the outfit, so a later AddAccessories will not destroy it.
  accessories.clear();
}

void Character::FixedUpdate() {
  if (!_ragdollOn) return;
  const bool resting = RagdollResting();
  if (_ragdollAsleep) {
    // Asleep until a push (a blast, a blow) sets it moving: then it settles again.
    if (resting) return;
    _ragdollAsleep = false;
    _ragdollSeconds = 0;
    _restingSeconds = 0;
  }
  const float step = eng::Time::FixedDeltaTime();
  _ragdollSeconds += step;
  // Rest must be unbroken: one moving step sets it back to zero. The total time is not set back,
  // so a body that keeps twitching is still put to sleep at kLongestFall.
  _restingSeconds = resting ? _restingSeconds + step : 0;
  if (_restingSeconds >= kSettleSeconds || _ragdollSeconds >= kLongestFall) SleepRagdoll();
}

bool Character::RagdollResting() {
  // Weighed by mass, so a limb twitching against the ground does not keep a body awake whose
  // trunk has long come to rest.
  float mass = 0;
  float speed = 0;
  float spin = 0;
  for (const eng::Ref<eng::Rigidbody>& ref : GetRigidBodies()) {
    const eng::Rigidbody* body = ref.Get();
    // Kinematic bodies are not moved by the simulation, so they would only distort the average.
    if (body == nullptr || body->IsKinematic()) continue;
    mass += body->Mass();
    speed += body->Mass() * body->Velocity().Magnitude();
    spin += body->Mass() * body->AngularVelocity().Magnitude();
  }
  // Compares mass-weighted averages without dividing: 10 units of mass at rest and 1 moving at 1.1
  // average 0.1. With no bodies both sides are zero, which counts as resting and avoids a division
  // by zero.
  return speed <= kSettledSpeed * mass && spin <= kSettledSpin * mass;
}

void Character::SleepRagdoll() {
  for (const eng::Ref<eng::Rigidbody>& ref : GetRigidBodies()) {
    if (eng::Rigidbody* body = ref.Get()) body->Sleep();
  }
  // Tells FixedUpdate to stop timing until the bodies move again.
  _ragdollAsleep = true;
}

void Character::PlayFallPhysics() {
  const FallPhysics* physics = fallPhysics.Get();
  for (const eng::Ref<eng::Rigidbody>& ref : GetRigidBodies()) {
    eng::Rigidbody* body = ref.Get();
    if (body == nullptr) continue;
    if (physics != nullptr) {
      physics->PlayPhysics(*GetTransform(), *body);
    } else {
      // Without fall physics of its own, each body gets a turn about the character's right axis
      // and a push downwards. Impulses do not move kinematic bodies, so the ragdoll has to be on
      // first.
      body->AddTorque(GetTransform()->Right() * 45.0f, eng::ForceMode::Impulse);
      body->AddForce(eng::Vector3::down() * 5.0f, eng::ForceMode::Impulse);
    }
  }
}

void Character::ToggleRenderes(bool on) {
  for (const auto& [renderer, enabled] : rendererStates) {
    // Switching back on restores the recorded state, so a renderer that was off when recorded
    // stays hidden.
    if (renderer) renderer->SetEnabled(on && enabled);
  }
}

void Character::TurnOffShadows() {
  for (eng::SkinnedMeshRenderer* renderer : GetComponentsInChildren<eng::SkinnedMeshRenderer>(true))
    renderer->SetShadowCastingMode(eng::ShadowCastingMode::Off);
}
