#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumReflection.h"
#include "engine/Random.h"
#include "math/Color.h"
#include "math/Color32.h"
#include "math/Vector2.h"

namespace eng {
class Camera;
class RectTransform;
class Renderer;
struct Bounds;
}  // namespace eng

// Number, text, colour and enumeration helpers used all over the game.
class MiscExtensions {
 public:
  enum class StringComparison { Ordinal, OrdinalIgnoreCase };

  // value remapped from [from1, to1] onto [from2, to2], not clamped.
  static float Map(float value, float from1, float to1, float from2, float to2);
  // The engine's approximate float equality.
  static bool Approx(float a, float b);
  // Counts for the interface: above 999999 millions with "M", from 1000 thousands with "K",
  // else the plain number. `format` is a digit pattern such as "0.##" or "0.####" ('0' a digit
  // always shown, '#' one shown when not zero); rounding follows the division, so 999999 with
  // "0.##" is "1000K".
  static std::string KiloFormat(int n, std::string_view format);
  // value / max clamped to 0..1; 0 when max is 0.
  static float Percentage01(int value, int max);
  // Ordinal (byte by byte) equality.
  static bool Compare(std::string_view a, std::string_view b);

  // The member's name, or its number when it names no member.
  template <class E>
  static std::string convertToString(E value) {
    return eng::EnumReflection::NameOrNumber(value);
  }

  // (to - from) * v + from.
  static float Map01(float v, float from, float to);
  // m times v / m rounded to the nearest integer (halves to even).
  static float RoundToNearestMultiple(float v, float m);
  // (v - 1) / d + 1.
  static float Dampen(float v, float d);
  // Frame-rate independent smoothing: lerp(source, target, 1 - smoothing^dt).
  static float SmoothDamp(float source, float target, float smoothing, float dt);
  // lerp(a, b, 1 - e^(-lambda dt)).
  static float DampLambda(float a, float b, float lambda, float dt);
  static eng::Vector2 DampLambda(const eng::Vector2& a, const eng::Vector2& b, float lambda,
                                 float dt);

  static eng::Color SetAlpha(const eng::Color& color, float alpha);
  static eng::Color32 SetAlpha(const eng::Color32& color, uint8_t alpha);
  static eng::Color SetRGB(const eng::Color& color, float r, float g, float b);
  static eng::Color32 SetRGB(const eng::Color32& color, uint8_t r, uint8_t g, uint8_t b);
  // Perceived brightness: 0.2126 r + 0.7152 g + 0.0722 b.
  static float GetLightness(const eng::Color& color);
  // Red, green and blue moved by n and clamped to 0..255; alpha kept.
  static eng::Color32 AddNoAlpha(const eng::Color32& color, int n);
  static eng::Color32 SubtractNoAlpha(const eng::Color32& color, int n);

  // False for no source; otherwise whether `text` occurs in it under the comparison.
  static bool Contains(std::optional<std::string_view> source, std::string_view text,
                       StringComparison comparison);

  // Puts the text on the system clipboard (exports of configuration JSON).
  static void CopyToClipboard(std::string text);

  // The trapezoid rule over [low, high] in `steps` equal steps; 0 for no steps.
  static float Integrate(const std::function<float(float)>& f, float low, float high, int steps);
  // The same over a curve, anything with float Evaluate(float).
  template <class Curve>
  static float IntegrateCurve(const Curve& curve, float start, float end, int steps) {
    return Integrate([&curve](float t) { return curve.Evaluate(t); }, start, end, steps);
  }

  // The renderer's world bounds meet the camera's view frustum.
  static bool IsVisibleFrom(const eng::Renderer& renderer, const eng::Camera& camera);
  static bool IsVisibleFrom(const eng::Bounds& bounds, const eng::Camera& camera);

  // The time span's standard text: [-][d.]hh:mm:ss[.fffffff]; empty for a value that is not a
  // number or lies beyond a time span's range.
  static std::string SecondsToTime(double seconds);

  // Moves the pivot and shifts the element's local position so its rectangle stays in place.
  static void SetPivot(eng::RectTransform* rect, const eng::Vector2& pivot);

  // A uniform random member of the enumeration, optionally not one of `except`; none when no
  // member is left to pick.
  template <class E>
  static std::optional<E> RandomEnumValue() {
    return RandomEnumValueExceptMulti<E>({});
  }
  template <class E>
  static std::optional<E> RandomEnumValueExcept(E except) {
    return RandomEnumValueExceptMulti<E>({except});
  }
  template <class E>
  static std::optional<E> RandomEnumValueExcept(E except1, E except2) {
    return RandomEnumValueExceptMulti<E>({except1, except2});
  }
  template <class E>
  static std::optional<E> RandomEnumValueExceptMulti(std::initializer_list<E> except) {
    std::vector<E> left;
    for (E e : eng::EnumReflection::Members<E>()) {
      if (std::find(except.begin(), except.end(), e) == except.end()) left.push_back(e);
    }
    if (left.empty()) return std::nullopt;
    return left[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(left.size())))];
  }
};
