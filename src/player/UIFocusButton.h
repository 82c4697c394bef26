#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "ui/IPointerDownHandler.h"
#include "ui/WiredEvent.h"

// The start-target area: a finger coming down on it runs `onDown` (the gameplay screen's
// OnStartTarget, which asks the controls for the scope). Marked TouchThrough in the scene, so the
// same finger also counts as a touch on the game and keeps the scope up while it stays down.
class UIFocusButton : public eng::Behaviour, public eng::IPointerDownHandler {
  ENG_OBJECT(UIFocusButton, eng::Behaviour)

 public:
  eng::WiredEvent<> onDown;

  void OnPointerDown(const eng::PointerEventData& pointer) override;

  // Those on the screen now, in hierarchy order (as Button::EnabledButtons).
  static std::vector<UIFocusButton*> EnabledButtons();

  static void Reflect(eng::TypeBuilder<UIFocusButton>& t) {
    t.Field("onDown", &UIFocusButton::onDown);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
