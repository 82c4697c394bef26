#pragma once

#include "engine/Ref.h"
#include "ui/IDragHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/WiredEvent.h"

namespace eng {

// Stored as integers in content.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider's own rectangle. The value is always clamped to the range and, with whole numbers,
// rounded (halves to even). The fill rectangle's anchors cover the part up to the value and the
// handle's anchors sit at it.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  ENG_OBJECT(Slider, Selectable)

 public:
  float Value() const { return value_; }
  // A change of the stored value runs the change event with it.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // Where the value lies in the range, 0..1 (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  // Each keeps the value inside the new rules (a change of it runs the change event).
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool on);

  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* fill);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* handle);

  WiredEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEventData& pointer) override;
  void OnDrag(const PointerEventData& pointer) override;
  void Awake() override;

  static void Reflect(TypeBuilder<Slider>& t);

 private:
  void Set(float value, bool notify);
  void SetFromPointer(const PointerEventData& pointer);
  void ShowValue();

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  WiredEvent<float> onValueChanged_;
};

}  // namespace eng
