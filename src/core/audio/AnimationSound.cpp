/*
 * Turns animation events into plays of the effect or group they carry. The 3D plays read this
 * object's position once, when the event fires. The plays for one kind of character all go through
 * PlayFor, which finds the actor this object belongs to, tests its reflected type and then plays
 * the effect in 3D.
 */
#include "core/audio/AnimationSound.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"

ENG_REGISTER(AnimationSound);

namespace {

// By reflected name, so the sounds need not know the subsystem that defines the characters.
bool IsA(const eng::Component& component, std::string_view typeName) {
  // Climbing the base types lets a derived type match its base's name too.
  for (const eng::TypeInfo* type = &component.GetType(); type != nullptr; type = type->base) {
    if (type->name == typeName) return true;
  }
  return false;
}

}  // namespace

// Climbs from this object to the root and keeps the nearest actor, so later events skip the climb.
// A climb that finds none leaves _actor empty and is repeated at the next call.
eng::Component* AnimationSound::FindActor() {
  if (!_actor) {
    for (eng::Transform* t = GetTransform(); t != nullptr && !_actor; t = t->Parent()) {
      eng::GameObject* object = t->GetGameObject();
      for (size_t i = 0; i < object->ComponentCount(); ++i) {
        eng::Component* c = object->ComponentAt(i);
        if (IsA(*c, kActorType)) {
          _actor = c;
          break;
        }
      }
    }
  }
  return _actor.Get();
}

void AnimationSound::PlaySoundEffect(SoundEffect* effect) {
  if (effect != nullptr) effect->Play(1.0f);
}

void AnimationSound::PlaySoundEffect3D(SoundEffect* effect) {
  if (effect != nullptr) effect->Play3D(GetTransform()->Position(), 1.0f);
}

void AnimationSound::PlaySoundGroup(SoundGroup* group) {
  if (group != nullptr) group->Play();
}

void AnimationSound::PlaySoundGroup3D(SoundGroup* group) {
  if (group != nullptr) group->Play3D(GetTransform()->Position());
}

void AnimationSound::PlayFor(std::string_view kind, SoundEffect* effect) {
  if (effect == nullptr) return;
  const eng::Component* actor = FindActor();
  if (actor != nullptr && IsA(*actor, kind)) PlaySoundEffect3D(effect);
}

void AnimationSound::PlaySoundEffectForEnemy(SoundEffect* effect) {
  PlayFor(kEnemyType, effect);
}

void AnimationSound::PlaySoundEffectForBoss(SoundEffect* effect) {
  PlayFor(kBossType, effect);
}

void AnimationSound::PlaySoundEffectForCivilian(SoundEffect* effect) {
  PlayFor(kPedestrianType, effect);
}
