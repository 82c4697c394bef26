#include "player/UIFocusButton.h"

#include "core/The.h"
#include "player/Controls.h"

ENG_REGISTER(UIFocusButton)

void UIFocusButton::OnPointerDown(const eng::PointerEventData&) {
  if (Controls* controls = The::Controls.Get()) controls->OnFocus();
}
