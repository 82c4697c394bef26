#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "ui/IDragHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"
#include "ui/RectTransform.h"

namespace eng {

// Stored as integers in content.
enum class JoystickAxes { Both = 0, Horizontal = 1, Vertical = 2 };

// The on-screen stick: an interface element whose own rectangle is the stick's base. Pressing or
// dragging on it moves the stick to the pointer: each axis is the pointer's offset from the
// rectangle's centre over half the rectangle's size, the pair held within length 1, and read as 0
// below the dead zone. Letting go (or disabling) returns it to 0. The `handle` is placed at
// the stick's offset times `handleRange`.
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
  ENG_OBJECT(Joystick, Behaviour)

 public:
  // -1..1, right and up positive.
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }

  // How far the handle travels, in half-sizes of the base.
  void SetHandleRange(float range) { handleRange_ = range; }
  // Offsets shorter than this (in half-sizes of the base) read as 0.
  void SetDeadZone(float deadZone) { deadZone_ = deadZone; }
  void SetAxes(JoystickAxes axes) { axes_ = axes; }
  void SetHandle(RectTransform* handle) { handle_.Reset(handle); }

  void OnPointerDown(const PointerEventData& pointer) override;
  void OnDrag(const PointerEventData& pointer) override;
  void OnPointerUp(const PointerEventData& pointer) override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Joystick>& t);

 private:
  void SetInput(const Vector2& input);

  float handleRange_ = 1;
  float deadZone_ = 0;
  JoystickAxes axes_ = JoystickAxes::Both;
  Ref<RectTransform> handle_;
  Vector2 input_;
};

}  // namespace eng
