#pragma once

#include <functional>
#include <utility>

#include "tween/TweenTraits.h"
#include "tween/TweenValue.h"

namespace eng {

// A value of type T read through a getter and written through a setter, blended from the value
// read at the start to an end value.
template <Tweenable T>
class ValueTween final : public TweenValue {
 public:
  using Traits = TweenTraits<T>;

  ValueTween(std::function<T()> getter, std::function<void(T)> setter, const T& end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  void Begin(bool relative) override {
    from_ = getter_();
    to_ = relative ? Traits::Relative(from_, end_) : end_;
  }
  void Apply(float progress, int cycles) override {
    setter_(Traits::Offset(Traits::Lerp(from_, to_, progress), from_, to_, cycles));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T end_;
  T from_{};
  T to_{};
};

}  // namespace eng
