/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Value changes from code and pointer end in Set, which clamps, rounds, stores, redraws and then
 * notifies. Pointer input runs the opposite way to ShowValue: from a point on the slider to a
 * fraction, then to a value.
 */
#include "ui/Slider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "math/Mathf.h"

namespace eng {
namespace {

int Axis(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom ? 1 : 0;
}

bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

ENG_REGISTER(Slider)

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::min_)
      .Field("maxValue", &Slider::max_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("onValueChanged", &Slider::onValueChanged_);
}

void Slider::Awake() {
  // Reflect binds value_ itself, bypassing Set, so this applies the range and lays out the
  // rectangles without running the event.
  Set(value_, false);
}

void Slider::Set(float value, bool notify) {
  // The bounds are put in order because std::clamp needs low <= high, and nothing stops the
  // minimum from being set above the maximum.
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = Mathf::Round(v);
  const bool changed = v != value_;
  value_ = v;
  ShowValue();
  // Comes last, so handlers find the new value and anchors already in place.
  if (changed && notify) onValueChanged_.Invoke(v);
}

float Slider::NormalizedValue() const {
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(Mathf::Lerp(min_, max_, normalized));
}

void Slider::SetMinValue(float min) {
  min_ = min;
  SetValue(value_);
}

void Slider::SetMaxValue(float max) {
  max_ = max;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetValue(value_);
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  ShowValue();
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_.Reset(fill);
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_.Reset(handle);
  ShowValue();
}

void Slider::ShowValue() {
  const int axis = Axis(direction_);
  // With TopToBottom and a normalized value of 0.3, n is 0.7: the fill spans 0.7 to 1 in y and the
  // handle sits at 0.7.
  const float n = Reversed(direction_) ? 1 - NormalizedValue() : NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 low(0, 0);
    Vector2 high(1, 1);
    if (Reversed(direction_)) {
      low[axis] = n;
    } else {
      high[axis] = n;
    }
    fill->SetAnchorMin(low);
    fill->SetAnchorMax(high);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 low(0, 0);
    Vector2 high(1, 1);
    low[axis] = high[axis] = n;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
  }
}

void Slider::SetFromPointer(const PointerEventData& pointer) {
  if (!CanBeWorked()) return;
  const auto* rect = GetComponent<RectTransform>();
  Vector2 local;
  if (rect == nullptr || !rect->ScreenPointToLocalPoint(pointer.position, local)) return;
  const Rect r = rect->GetRect();
  const int axis = Axis(direction_);
  const float span = r.Size()[axis];
  // A rectangle without length has no fraction to offer, and the division below would fail.
  if (span <= 0) return;
  // Local coordinates start at the pivot, so the minimum is subtracted first: 100 wide with a
  // centred pivot, x = -25 gives (-25 + 50) / 100 = 0.25, or 0.75 when reversed.
  const float t = Mathf::Clamp01((local[axis] - r.Min()[axis]) / span);
  SetNormalizedValue(Reversed(direction_) ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& pointer) {
  SetFromPointer(pointer);
}

void Slider::OnDrag(const PointerEventData& pointer) {
  SetFromPointer(pointer);
}

}  // namespace eng
