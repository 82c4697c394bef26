#include "player/UIFocusButton.h"

#include "engine/HierarchyOrder.h"
#include "engine/ResetRegistry.h"

namespace {

const bool kUIFocusButtonReset = (eng::ResetRegistry::Add(&UIFocusButton::Reset), true);

}  // namespace

ENG_REGISTER(UIFocusButton)

void UIFocusButton::OnPointerDown(const eng::PointerEventData&) {
  onDown.Invoke();
}

std::vector<UIFocusButton*> UIFocusButton::EnabledButtons() {
  return eng::InHierarchyOrder(live_);
}

void UIFocusButton::Reset() {
  live_.clear();
}

void UIFocusButton::OnEnable() {
  live_.push_back(this);
}

void UIFocusButton::OnDisable() {
  std::erase(live_, this);
}
