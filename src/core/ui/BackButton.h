#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/Button.h"
#include "ui/WiredEvent.h"

// Makes a screen answer the back key while it is enabled: its `action` is on the back-key stack
// (BackButtonHandler) from enable to disable. An action wired in the scene runs on every press;
// without one, the back key works `buttonToCall` (LocalBack) or is swallowed (DefaultAction).
class BackButton : public eng::Behaviour {
  ENG_OBJECT(BackButton, eng::Behaviour)

 public:
  eng::Ref<eng::Button> buttonToCall;
  eng::WiredEvent<> action;

  // Clicks buttonToCall when it is active and interactable, then takes this entry off the stack so
  // that the next press goes to the screen below; otherwise does nothing.
  void LocalBack();
  // The back key is swallowed while this screen is on top.
  void DefaultAction();
  // With success, takes the entry off the stack.
  void Finish(bool success);

  static void Reflect(eng::TypeBuilder<BackButton>& t) {
    t.Field("buttonToCall", &BackButton::buttonToCall)
        .Field("action", &BackButton::action)
        .Method("LocalBack", &BackButton::LocalBack)
        .Method("DefaultAction", &BackButton::DefaultAction)
        .Method("Finish", &BackButton::Finish);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
