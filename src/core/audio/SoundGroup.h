#pragma once

#include <vector>

#include "core/audio/SoundEffect.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "math/Vector3.h"

// Sound effects that play together, each at the group's volume multiplier. Entries that are not
// set are passed over.
class SoundGroup : public eng::Asset {
  ENG_OBJECT(SoundGroup, eng::Asset)

 public:
  std::vector<eng::AssetRef<SoundEffect>> soundEffects;
  float volume = 1;

  void Play();
  void Play3D(const eng::Vector3& position);

  static void Reflect(eng::TypeBuilder<SoundGroup>& t) {
    t.Field("soundEffects", &SoundGroup::soundEffects).Field("volume", &SoundGroup::volume);
  }
};
