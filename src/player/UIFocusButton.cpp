/*
 * Turns a pointer press into the `onDown` event and keeps the button listed from enable to
 * disable, which is what EnabledButtons reads and sorts.
 */
#include "player/UIFocusButton.h"

#include "engine/HierarchyOrder.h"
#include "engine/LiveComponents.h"

ENG_REGISTER(UIFocusButton)

void UIFocusButton::OnPointerDown(const eng::PointerEventData&) {
  onDown.Invoke();
}

std::vector<UIFocusButton*> UIFocusButton::EnabledButtons() {
  return eng::InHierarchyOrder(eng::LiveComponents<UIFocusButton>::All());
}

void UIFocusButton::OnEnable() {
  eng::LiveComponents<UIFocusButton>::Add(this);
}

void UIFocusButton::OnDisable() {
  eng::LiveComponents<UIFocusButton>::Remove(this);
}
