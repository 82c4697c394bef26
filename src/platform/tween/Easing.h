#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// The curves a tween can follow. Content stores them as integers: 0 (Default) means "the library's
// default ease", so the numbering is part of the content format and only grows at the end.
enum class Ease : uint8_t {
  Default,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
};

// The ease every tween gets unless it asks for another, and what Ease::Default stands for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back eases pull past their ends unless a tween gives its own overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Always inlined: the tween loop evaluates one ease per running tween per frame, and a call there
// costs as much as the ease.
class Easing {
 public:
  // The eased progress for linear progress t in 0..1: 0 at t = 0 and 1 at t = 1 for every ease;
  // the back eases leave 0..1 in between (by more for a larger overshoot).
  [[gnu::always_inline]] static float Evaluate(Ease ease, float t,
                                               float overshoot = kDefaultOvershoot) {
    switch (Resolve(ease)) {
      case Ease::Linear:
        return t;
      case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
      case Ease::OutSine:
        return std::sin(t * kHalfPi);
      case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * kPi));
      case Ease::InQuad:
        return t * t;
      case Ease::OutQuad:
        return t * (2.0f - t);
      case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
      case Ease::InCubic:
        return t * t * t;
      case Ease::OutCubic:
        return 1.0f - Pow3(1.0f - t);
      case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * Pow3(1.0f - t);
      case Ease::InQuart:
        return Pow4(t);
      case Ease::OutQuart:
        return 1.0f - Pow4(1.0f - t);
      case Ease::InOutQuart:
        return t < 0.5f ? 8.0f * Pow4(t) : 1.0f - 8.0f * Pow4(1.0f - t);
      case Ease::InBack:
        return t * t * ((overshoot + 1.0f) * t - overshoot);
      case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((overshoot + 1.0f) * u + overshoot);
      }
      case Ease::Default:
        break;
    }
    // Resolve never gives Default.
    return t;
  }

  // The ease played for `ease`: kDefaultEase for Default and for a number (from content) that
  // names no ease.
  static constexpr Ease Resolve(Ease ease) {
    return ease == Ease::Default || ease > Ease::OutBack ? kDefaultEase : ease;
  }

 private:
  static constexpr float kPi = 3.14159265358979323846f;
  static constexpr float kHalfPi = kPi * 0.5f;
  static constexpr float Pow3(float x) { return x * x * x; }
  static constexpr float Pow4(float x) { return x * x * x * x; }
};

}  // namespace eng
