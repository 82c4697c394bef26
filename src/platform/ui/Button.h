#pragma once

#include <vector>

#include "ui/IPointerClickHandler.h"
#include "ui/Selectable.h"
#include "ui/WiredEvent.h"

namespace eng {

// A control that runs its click list when tapped: {"type": "Button", "onClick": [...wired calls]}.
class Button : public Selectable, public IPointerClickHandler {
  ENG_OBJECT(Button, Selectable)

 public:
  // Wired calls from content, then run-time listeners.
  WiredEvent<>& OnClick() { return onClick_; }
  // Runs the click list when the button can be worked (as a tap does); otherwise nothing.
  void Click();

  void OnPointerClick(const PointerEventData& pointer) override;

  // The buttons on the screen now (enabled, active in the hierarchy, not being destroyed;
  // interactable or not), in hierarchy order: what FindObjectsOfType<Button> finds, from a list
  // the buttons keep instead of a walk over every object.
  static std::vector<Button*> EnabledButtons();

  static void Reflect(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick_); }

 protected:
  // A subclass that overrides these calls them: they keep the list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  WiredEvent<> onClick_;
};

}  // namespace eng
