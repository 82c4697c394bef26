#pragma once

#include <string_view>

#include "core/audio/SoundEffect.h"
#include "core/audio/SoundGroup.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

// Plays sounds at moments of an animation: each operation is the target of an animation event
// and takes the effect or group the event names; one that is not set plays nothing. 3D plays
// sound at the object's position at that moment.
//
// The ForEnemy, ForBoss and ForCivilian plays sound only on the matching kind of character, so
// one animation shared by several kinds can carry a sound per kind. The character is the actor
// on this object or its parents (a boss also counts as an enemy); on an object that is not part
// of an actor they play nothing.
class AnimationSound : public eng::Behaviour {
  ENG_OBJECT(AnimationSound, eng::Behaviour)

 public:
  // The reflected type names the kinds are told by.
  static constexpr std::string_view kActorType = "Actor";
  static constexpr std::string_view kEnemyType = "Enemy";
  static constexpr std::string_view kBossType = "Boss";
  static constexpr std::string_view kPedestrianType = "Pedestrian";

  void PlaySoundEffect(SoundEffect* effect);
  void PlaySoundEffect3D(SoundEffect* effect);
  void PlaySoundGroup(SoundGroup* group);
  void PlaySoundGroup3D(SoundGroup* group);
  void PlaySoundEffectForEnemy(SoundEffect* effect);
  void PlaySoundEffectForBoss(SoundEffect* effect);
  void PlaySoundEffectForCivilian(SoundEffect* effect);

  static void Reflect(eng::TypeBuilder<AnimationSound>& t) {
    t.Method("PlaySoundEffect", &AnimationSound::PlaySoundEffect)
        .Method("PlaySoundEffect3D", &AnimationSound::PlaySoundEffect3D)
        .Method("PlaySoundGroup", &AnimationSound::PlaySoundGroup)
        .Method("PlaySoundGroup3D", &AnimationSound::PlaySoundGroup3D)
        .Method("PlaySoundEffectForEnemy", &AnimationSound::PlaySoundEffectForEnemy)
        .Method("PlaySoundEffectForBoss", &AnimationSound::PlaySoundEffectForBoss)
        .Method("PlaySoundEffectForCivilian", &AnimationSound::PlaySoundEffectForCivilian);
  }

 private:
  // The actor, looked up until one is found.
  eng::Component* FindActor();
  void PlayFor(std::string_view kind, SoundEffect* effect);

  eng::Ref<eng::Component> _actor;
};
