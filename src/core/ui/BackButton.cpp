/*
 * Decides once, in Awake, how a back press is answered, and lends the address of `action` to the
 * handler's stack from enable to disable. A built-in answer is added only when `action` has
 * neither wired calls nor listeners.
 */
#include "core/ui/BackButton.h"

#include "core/ui/BackButtonHandler.h"
#include "engine/GameObject.h"

ENG_REGISTER(BackButton)

void BackButton::Awake() {
  if (action.HasWiredCalls() || action.ListenerCount() > 0) return;
  if (buttonToCall) {
    action.AddListener(this, [this] { LocalBack(); });
  } else {
    action.AddListener(this, [this] { DefaultAction(); });
  }
}

void BackButton::OnEnable() {
  BackButtonHandler::PushEvent(&action);
}

void BackButton::OnDisable() {
  BackButtonHandler::PopEvent(&action);
}

void BackButton::LocalBack() {
  eng::Button* button = buttonToCall.Get();
  if (button == nullptr || !button->GetGameObject()->ActiveInHierarchy() ||
      !button->IsInteractable())
    return;
  button->OnClick().Invoke();
  // The entry leaves the stack here, so the PopEvent of a later OnDisable finds nothing and
  // changes nothing.
  Finish(true);
}

void BackButton::DefaultAction() {
  Finish(false);
}

void BackButton::Finish(bool success) {
  if (success) BackButtonHandler::PopEvent(&action);
}
