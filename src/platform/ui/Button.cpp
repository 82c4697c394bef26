#include "ui/Button.h"

namespace eng {

ENG_REGISTER(Button)

void Button::Click() {
  if (CanBeWorked()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

}  // namespace eng
