/*
 * Holds an on/off state and mirrors it in the graphic's enabled flag, which is updated before the
 * change event runs.
 */
#include "ui/Toggle.h"

namespace eng {

ENG_REGISTER(Toggle)

void Toggle::Awake() {
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  // Setting the current state again must not run the event.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_.Reset(graphic);
  ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (CanBeWorked()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

}  // namespace eng
