#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace eng {

// A component with an enabled flag, and the owner of routines.
class Behaviour : public Component {
  ENG_OBJECT(Behaviour, Component)

 public:
  bool Enabled() const override { return enabled_; }
  // Runs OnEnable / OnDisable when the object is active and the flag changes.
  void SetEnabled(bool enabled);

  // Starts a routine owned by this component: it runs now until its first wait, then resumes in
  // the frame's routine phase. It stops when the object is deactivated or the component is
  // destroyed; disabling the component alone does not stop it. Returns a handle for StopRoutine.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  static void Reflect(TypeBuilder<Behaviour>& t) { t.Field("enabled", &Behaviour::enabled_); }

 protected:
  Behaviour() = default;

 private:
  bool enabled_ = true;
};

}  // namespace eng
