/*
 * Maps a pointer position to a stick value within the unit circle and moves the handle to match.
 * Press and drag share one path, and press, drag, release and disable all end in SetInput, which
 * updates value and handle together.
 */
#include "input/Joystick.h"

#include "engine/GameObject.h"

namespace eng {

ENG_REGISTER(Joystick)

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
  t.Field("handleRange", &Joystick::handleRange_)
      .Field("deadZone", &Joystick::deadZone_)
      .Field("axes", &Joystick::axes_)
      .Field("handle", &Joystick::handle_);
}

void Joystick::OnPointerDown(const PointerEventData& pointer) {
  OnDrag(pointer);
}

void Joystick::OnDrag(const PointerEventData& pointer) {
  const auto* rect = GetComponent<RectTransform>();
  Vector2 local;
  if (rect == nullptr || !rect->ScreenPointToLocalPoint(pointer.position, local)) return;
  const Rect r = rect->GetRect();
  const Vector2 radius = r.Size() * 0.5f;
  // A rectangle with no width or height would divide by zero below; the previous input is kept.
  if (radius.x <= 0 || radius.y <= 0) return;
  const Vector2 offset = local - r.Center();
  Vector2 input(offset.x / radius.x, offset.y / radius.y);
  if (axes_ == JoystickAxes::Horizontal) input.y = 0;
  if (axes_ == JoystickAxes::Vertical) input.x = 0;
  // On a 200 x 200 base, a pointer 150 right of centre gives 1.5, cut to 1. Masking the axes first
  // lets a single-axis stick reach full length on a diagonal drag.
  if (input.SqrMagnitude() > 1) input = input.Normalized();
  if (input.Magnitude() < deadZone_) input = Vector2::zero();
  SetInput(input);
}

void Joystick::OnPointerUp(const PointerEventData&) {
  SetInput(Vector2::zero());
}

void Joystick::OnDisable() {
  SetInput(Vector2::zero());
}

void Joystick::SetInput(const Vector2& input) {
  input_ = input;
  const auto* rect = GetComponent<RectTransform>();
  if (RectTransform* handle = handle_.Get(); handle != nullptr && rect != nullptr) {
    handle->SetAnchoredPosition(Vector2::Scale(input, rect->GetRect().Size() * 0.5f) *
                                handleRange_);
  }
}

}  // namespace eng
