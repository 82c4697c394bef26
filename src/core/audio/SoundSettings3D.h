#pragma once

#include "audio/AudioSource.h"
#include "engine/Asset.h"

// How a 3D sound effect fades with distance. Whatever volumeRolloff asks for, 3D sounds play with
// linear rolloff (SoundEffect::Play3D); the defaults are what an effect without settings gets.
class SoundSettings3D : public eng::Asset {
  ENG_OBJECT(SoundSettings3D, eng::Asset)

 public:
  static constexpr float kDefaultDopplerLevel = 1;
  static constexpr int kDefaultSpread = 0;
  static constexpr float kDefaultMinDistance = 1;
  static constexpr float kDefaultMaxDistance = 500;

  float dopplerLevel = kDefaultDopplerLevel;
  // Degrees.
  int spread = kDefaultSpread;
  eng::AudioRolloffMode volumeRolloff = eng::AudioRolloffMode::Linear;
  float minDistance = kDefaultMinDistance;
  float maxDistance = kDefaultMaxDistance;

  static void Reflect(eng::TypeBuilder<SoundSettings3D>& t) {
    t.Field("dopplerLevel", &SoundSettings3D::dopplerLevel)
        .Field("spread", &SoundSettings3D::spread)
        .Field("volumeRolloff", &SoundSettings3D::volumeRolloff)
        .Field("minDistance", &SoundSettings3D::minDistance)
        .Field("maxDistance", &SoundSettings3D::maxDistance);
  }
};
