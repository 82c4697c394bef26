/*
 * Sends taps and direct calls through one CanBeWorked check, and tracks enabled buttons in a
 * shared list.
 */
#include "ui/Button.h"

#include "engine/HierarchyOrder.h"
#include "engine/LiveComponents.h"

namespace eng {

ENG_REGISTER(Button)

void Button::Click() {
  if (CanBeWorked()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

std::vector<Button*> Button::EnabledButtons() {
  // Sorted here because the list follows enabling, not the hierarchy.
  return InHierarchyOrder(LiveComponents<Button>::All());
}

void Button::OnEnable() {
  LiveComponents<Button>::Add(this);
}

void Button::OnDisable() {
  LiveComponents<Button>::Remove(this);
}

}  // namespace eng
