#pragma once

#include "engine/Asset.h"

namespace eng {

// A sound loaded from content: {"type": "AudioClip", "length": 1.25}. Nothing is decoded; the
// length in seconds is what sources time their playback by.
class AudioClip : public Asset {
  ENG_OBJECT(AudioClip, Asset)

 public:
  // Seconds; never negative.
  float Length() const { return length_ > 0 ? length_ : 0; }

  static void Reflect(TypeBuilder<AudioClip>& t) { t.Field("length", &AudioClip::length_); }

 private:
  AudioClip() = default;

  float length_ = 0;
};

}  // namespace eng
