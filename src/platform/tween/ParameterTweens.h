#pragma once

#include <string>

#include "tween/Tween.h"

namespace eng {

class Animator;
class AudioMixer;
class Material;

// Ready-made tweens of floats kept by name: material properties, animator parameters, exposed
// mixer parameters. Each starts from the value the owner holds when the tween starts and targets
// the owner, so it dies with it and Tweens::KillTarget(owner) finds it.
class ParameterTweens {
 public:
  static Tween Float(Material& material, std::string name, float to, float duration);
  // An unknown parameter name is the animator's harmless no-op.
  static Tween Float(Animator& animator, std::string name, float to, float duration);
  // A name the mixer does not expose gives no tween (logged).
  static Tween Float(AudioMixer& mixer, std::string name, float to, float duration);
};

}  // namespace eng
