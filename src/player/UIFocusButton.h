#pragma once

#include "engine/Behaviour.h"
#include "ui/IPointerDownHandler.h"

// The start-target area: a finger coming down on it asks the controls for the scope
// (Controls::OnFocus). Marked TouchThrough in the scene, so the same finger also counts as a touch
// on the game and keeps the scope up while it stays down.
class UIFocusButton : public eng::Behaviour, public eng::IPointerDownHandler {
  ENG_OBJECT(UIFocusButton, eng::Behaviour)

 public:
  void OnPointerDown(const eng::PointerEventData& pointer) override;
};
