#include "ui/Button.h"

#include <algorithm>

#include "engine/HierarchyOrder.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {

const bool kButtonReset = (ResetRegistry::Add(&Button::Reset), true);

}  // namespace

ENG_REGISTER(Button)

void Button::Click() {
  if (CanBeWorked()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

std::vector<Button*> Button::EnabledButtons() {
  return InHierarchyOrder(live_);
}

void Button::Reset() {
  live_.clear();
}

void Button::OnEnable() {
  live_.push_back(this);
}

void Button::OnDisable() {
  std::erase(live_, this);
}

}  // namespace eng
