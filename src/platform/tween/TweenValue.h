#pragma once

namespace eng {

// What a tween writes, apart from its clock: reads a start value, writes the value for a
// progress. Tweens owns one per value tween and calls it only while the tween's target lives.
class TweenValue {
 public:
  virtual ~TweenValue() = default;

  // Once, when the tween starts (after its delay): reads the start value and, with relative,
  // makes the end value an offset from it.
  virtual void Begin(bool relative) = 0;
  // Writes the value at eased progress `progress` (0 start, 1 end; the back eases go beyond),
  // moved on by `cycles` whole changes (the loops an incremental tween has completed).
  virtual void Apply(float progress, int cycles) = 0;

  // Path values: the points along the way, 0 the start; the progress at which each is reached.
  virtual int PointCount() const { return 0; }
  virtual float PointProgress(int index) const {
    (void)index;
    return 0.0f;
  }
};

}  // namespace eng
