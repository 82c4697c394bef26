/*
 * Asks the canvas groups only when the control's own flag is on.
 */
#include "ui/Selectable.h"

#include "ui/CanvasGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject());
}

}  // namespace eng
