#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "tween/Tween.h"

namespace eng {
class GameObject;
}  // namespace eng

// A rotor: an endless turn of its own transform about `rotationAxis`, shown as the blurred model
// while at speed and the still one while starting or stopping. When the aircraft crashes the
// still model's blades break off as dangerous debris (their colliders, off while they turn, come
// on). The turn runs on scaled time; its speed is
// the tween's own time scale (10 at full speed).
class HeliBlades : public eng::Behaviour {
  ENG_OBJECT(HeliBlades, eng::Behaviour)

 public:
  // The blurred, spinning model.
  eng::Ref<eng::GameObject> motionObj;
  // The still model; its children are the blades.
  eng::Ref<eng::GameObject> staticObj;
  // Degrees per second at the tween's normal speed.
  float rotationSpeed = 60;
  eng::Vector3 rotationAxis = eng::Vector3::up();

  // Nothing while turning; at full speed at once, or spinning up over a second.
  void StartRot(bool fullspeed);
  void FullSpeed();
  void SpeedUp();
  // The still model shows; the turn winds down over 2 s after a second.
  void SlowDown();
  void FullStop();
  void StopRot(bool fullstop);
  void ToggleBlades(bool motion);
  // The turn stops and the still blades fly off on their own as deadly debris.
  void KillBlades();
  bool IsSpinning() const;
  // The turn's own time scale; 0 without one.
  float SpinScale() const;

  static void Reflect(eng::TypeBuilder<HeliBlades>& t) {
    t.Field("motionObj", &HeliBlades::motionObj)
        .Field("staticObj", &HeliBlades::staticObj)
        .Field("rotationSpeed", &HeliBlades::rotationSpeed)
        .Field("rotationAxis", &HeliBlades::rotationAxis);
  }

 private:
  void CreateRotation();

  eng::Tween _bladesRotation;
};
