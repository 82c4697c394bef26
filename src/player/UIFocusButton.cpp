#include "player/UIFocusButton.h"

ENG_REGISTER(UIFocusButton)

void UIFocusButton::OnPointerDown(const eng::PointerEventData&) {
  onDown.Invoke();
}
