#pragma once

#include "engine/Behaviour.h"

namespace eng {

// Base of the controls a pointer works (buttons, toggles, sliders).
class Selectable : public Behaviour {
  ENG_OBJECT(Selectable, Behaviour)

 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Its own flag is on and every canvas group above allows interaction. Active or not.
  bool IsInteractable() const;
  // Enabled, active in the hierarchy and interactable: a pointer would work it now.
  bool CanBeWorked() const { return IsActiveAndEnabled() && IsInteractable(); }

  static void Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_);
  }

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
};

}  // namespace eng
