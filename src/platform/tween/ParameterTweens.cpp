/*
 * Builds float tweens whose closures look the parameter up by name at every read and write.
 * Materials and animators share one template because their GetFloat returns the value; the mixer's
 * returns whether the name was found and gives the value through an argument, so it has its own
 * version.
 */
#include "tween/ParameterTweens.h"

#include <utility>

#include "anim/Animator.h"
#include "anim/Material.h"
#include "audio/AudioMixer.h"
#include "engine/Log.h"
#include "tween/Tweens.h"

namespace eng {
namespace {

// Owners read by GetFloat(name) and written by SetFloat(name, value).
template <class Owner>
Tween NamedFloat(Owner& owner, std::string name, float to, float duration) {
  Owner* o = &owner;
  // Each closure keeps its own copy of the name, since both outlive this call.
  return Tweens::To([o, name] { return o->GetFloat(name); },
                    [o, name](float value) { o->SetFloat(name, value); }, to, duration)
      .SetTarget(o);
}

}  // namespace

Tween ParameterTweens::Float(Material& material, std::string name, float to, float duration) {
  return NamedFloat(material, std::move(name), to, duration);
}

Tween ParameterTweens::Float(Animator& animator, std::string name, float to, float duration) {
  return NamedFloat(animator, std::move(name), to, duration);
}

Tween ParameterTweens::Float(AudioMixer& mixer, std::string name, float to, float duration) {
  float value = 0.0f;
  // Asked only to check the name; the closure below fetches the value for the tween.
  if (!mixer.GetFloat(name, value)) {
    Log::Warning("tween: the mixer has no exposed parameter '{}'", name);
    return Tween();
  }
  AudioMixer* m = &mixer;
  return Tweens::To(
             [m, name] {
               float current = 0.0f;
               m->GetFloat(name, current);
               return current;
             },
             [m, name](float v) { m->SetFloat(name, v); }, to, duration)
      .SetTarget(m);
}

}  // namespace eng
