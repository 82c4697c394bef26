#pragma once

#include "engine/Behaviour.h"

namespace eng {

// The ears of the scene, usually on the main camera. 3D sources would be heard relative to it.
class AudioListener : public Behaviour {
  ENG_OBJECT(AudioListener, Behaviour)

 public:
  AudioListener() = default;

  // Master volume of everything heard, 0..1.
  static float Volume() { return volume_; }
  static void SetVolume(float volume);

  // The enabled listener that became enabled last, or null.
  static AudioListener* Current();

  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline float volume_ = 1;
};

}  // namespace eng
