/*
 * Turns numbers into display text and does small calculations on floats, colours, strings, curves
 * and bounds. The methods keep no state between calls, so they can be called in any order. Count
 * formatting picks a unit first and leaves the digits to a pattern formatter, while time
 * formatting works on whole ticks. The visibility test for a renderer hands its bounds to the box
 * test, and only the pivot change and the clipboard copy act on something outside their results.
 */
#include "core/util/MiscExtensions.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "anim/Renderer.h"
#include "camera/Camera.h"
#include "engine/Transform.h"
#include "math/Bounds.h"
#include "math/Mathf.h"
#include "math/Vector4.h"
#include "services/Device.h"
#include "ui/RectTransform.h"

using namespace eng;

namespace {

// A float as the digit pattern asks. A float holds about seven significant digits, so the value
// is first written with seven and rounded from that text (halves away from zero), the way
// interface counts have always been shown: 1.005 with "0.##" is 1.01, not 1.
std::string FormatPattern(float value, std::string_view pattern) {
  const size_t point = pattern.find('.');
  const std::string_view whole = pattern.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  // Zeros before the point set the least number of whole digits; with none, as in "#.##", 0.5
  // comes out as ".5".
  const int minWhole = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
  const int minFraction = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
  const int maxFraction = std::min(
      minFraction + static_cast<int>(std::count(fraction.begin(), fraction.end(), '#')), 9);

  // mantissa * 10^(exponent - 6), with a mantissa of seven digits.
  const std::string scientific = fmt::format("{:.6e}", std::fabs(value));
  const size_t e = scientific.find('e');
  // Joining the digits around the point gives an integer: 1.005 is written 1.005000e+00 and
  // becomes 1005000.
  const int64_t mantissa = std::stoll(scientific.substr(0, 1) + scientific.substr(2, e - 2));
  // For 1.005 with two decimals this is 0 - 6 + 2 = -4, so four digits have to be rounded away.
  const int shift = std::atoi(scientific.c_str() + e + 1) - 6 + maxFraction;
  int64_t scaled = 0;  // the value times 10^maxFraction, rounded
  if (shift >= 0) {
    // Seven digits times 10^11 stays below 10^18 and fits 64 bits; a larger shift could overflow,
    // so the pattern is dropped there.
    if (shift > 11) return fmt::format("{:.0f}", value);  // beyond any count we show
    scaled = mantissa;
    for (int i = 0; i < shift; ++i)
      scaled *= 10;
  } else if (shift > -8) {
    // From a shift of -8 down the value is under a tenth of the last shown place and stays 0, so
    // the divisor never passes 10^7.
    int64_t divisor = 1;
    for (int i = 0; i < -shift; ++i)
      divisor *= 10;
    // Adding half the divisor makes the integer division round halves up: (1005000 + 5000) / 10000
    // = 101, shown as 1.01.
    scaled = (mantissa + divisor / 2) / divisor;
  }

  int64_t unit = 1;
  for (int i = 0; i < maxFraction; ++i)
    unit *= 10;
  // Padding keeps the zeros just after the point: 101 % 100 is 1 and must read "01", or 1.01 would
  // turn into 1.1.
  std::string digits = fmt::format("{:0{}d}", scaled % unit, maxFraction);
  // Drops only the zeros that '#' allows. With no decimals in the pattern the lone "0" goes too,
  // and with it the point.
  while (static_cast<int>(digits.size()) > minFraction && digits.back() == '0')
    digits.pop_back();
  const int64_t wholePart = scaled / unit;
  const std::string wholeText =
      wholePart == 0 && minWhole == 0 ? std::string() : fmt::format("{:0{}d}", wholePart, minWhole);
  const std::string text = digits.empty() ? wholeText : fmt::format("{}.{}", wholeText, digits);
  // The sign depends on the rounded value, so a tiny negative number shows as "0" and not "-0".
  return fmt::format("{}{}", value < 0 && scaled != 0 ? "-" : "",
                     text.empty() ? std::string_view("0") : std::string_view(text));
}

uint8_t ClampChannel(int v) {
  // Clamping comes before the narrowing cast, which would otherwise wrap 260 round to 4.
  return static_cast<uint8_t>(Mathf::Clamp(v, 0, 255));
}

// The cast to unsigned char is required, because tolower is undefined for negative values other
// than EOF.
char Fold(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

// from1 and to1 must differ, as their distance is the divisor. Map(5, 0, 10, 100, 200) is 0.5 *
// 100 + 100 = 150.
float MiscExtensions::Map(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool MiscExtensions::Approx(float a, float b) {
  return Mathf::Approximately(a, b);
}

// The unit is chosen from the integer, before any rounding. 1234567 with "0.##" gives "1.23M";
// negative counts take the plain path whatever their size.
std::string MiscExtensions::KiloFormat(int n, std::string_view format) {
  if (n > 999999) return FormatPattern(static_cast<float>(n) / 1000000.0f, format) + "M";
  if (n >= 1000) return FormatPattern(static_cast<float>(n) / 1000.0f, format) + "K";
  return std::to_string(n);
}

float MiscExtensions::Percentage01(int value, int max) {
  if (max == 0) return 0;
  return Mathf::Clamp01(static_cast<float>(value) / static_cast<float>(max));
}

bool MiscExtensions::Compare(std::string_view a, std::string_view b) {
  return a == b;
}

float MiscExtensions::Map01(float v, float from, float to) {
  return (to - from) * v + from;
}

// m must not be zero. With m = 5, 7.5 gives 1.5, rounded to 2, so 10; 12.5 gives 2.5, also rounded
// to 2, so 10 again.
float MiscExtensions::RoundToNearestMultiple(float v, float m) {
  return m * Mathf::Round(v / m);
}

// Shrinks the distance from 1 and leaves 1 itself unchanged: v = 3 with d = 2 gives 2. d must not
// be zero.
float MiscExtensions::Dampen(float v, float d) {
  return (v - 1) / d + 1;
}

// `smoothing` is the share of the gap left after one unit of dt. With 0.25, a dt of 0.5 leaves
// half, and two such steps leave the same quarter as one full step.
float MiscExtensions::SmoothDamp(float source, float target, float smoothing, float dt) {
  return Mathf::Lerp(source, target, 1 - std::pow(smoothing, dt));
}

// The share of the gap left is e^(-lambda dt). Shares multiply over successive steps, so splitting
// dt does not change the result beyond rounding.
float MiscExtensions::DampLambda(float a, float b, float lambda, float dt) {
  return Mathf::Lerp(a, b, 1 - std::exp(-lambda * dt));
}

Vector2 MiscExtensions::DampLambda(const Vector2& a, const Vector2& b, float lambda, float dt) {
  return Vector2::Lerp(a, b, 1 - std::exp(-lambda * dt));
}

Color MiscExtensions::SetAlpha(const Color& color, float alpha) {
  return {color.r, color.g, color.b, alpha};
}

Color32 MiscExtensions::SetAlpha(const Color32& color, uint8_t alpha) {
  return {color.r, color.g, color.b, alpha};
}

Color MiscExtensions::SetRGB(const Color& color, float r, float g, float b) {
  return {r, g, b, color.a};
}

Color32 MiscExtensions::SetRGB(const Color32& color, uint8_t r, uint8_t g, uint8_t b) {
  return {r, g, b, color.a};
}

// The weights add up to 1, so white gives 1 when channels run from 0 to 1.
float MiscExtensions::GetLightness(const Color& color) {
  return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
}

Color32 MiscExtensions::AddNoAlpha(const Color32& color, int n) {
  return {ClampChannel(color.r + n), ClampChannel(color.g + n), ClampChannel(color.b + n), color.a};
}

Color32 MiscExtensions::SubtractNoAlpha(const Color32& color, int n) {
  return AddNoAlpha(color, -n);
}

bool MiscExtensions::Contains(std::optional<std::string_view> source, std::string_view text,
                              StringComparison comparison) {
  if (!source) return false;
  if (comparison == StringComparison::Ordinal) return source->find(text) != std::string_view::npos;
  const auto it = std::search(source->begin(), source->end(), text.begin(), text.end(),
                              [](char a, char b) { return Fold(a) == Fold(b); });
  // An empty text occurs in every source, but in an empty source the search returns the end, hence
  // the extra test.
  return it != source->end() || text.empty();
}

void MiscExtensions::CopyToClipboard(std::string text) {
  Device::SetClipboardText(std::move(text));
}

// The two ends count half and the inner points fully, so f runs steps + 1 times. For f(t) = t over
// 0 to 2 in two steps the sum is 1 + 1, times a step of 1, which is 2.
float MiscExtensions::Integrate(const std::function<float(float)>& f, float low, float high,
                                int steps) {
  if (steps <= 0) return 0;
  const float step = (high - low) / static_cast<float>(steps);
  float sum = (f(low) + f(high)) * 0.5f;
  for (int i = 1; i < steps; ++i)
    sum += f(low + step * static_cast<float>(i));
  return sum * step;
}

bool MiscExtensions::IsVisibleFrom(const Renderer& renderer, const Camera& camera) {
  return IsVisibleFrom(renderer.GetBounds(), camera);
}

// Only the sign of each distance matters, so the normals need no unit length. A box that no single
// plane rules out counts as visible.
bool MiscExtensions::IsVisibleFrom(const Bounds& bounds, const Camera& camera) {
  // The six frustum planes from the rows of projection times view (clip depth -1..1), normals
  // inward; the box is outside when its corner furthest along a normal is behind that plane.
  const Matrix4x4 clip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  const Vector4 w = clip.GetRow(3);
  for (int row = 0; row < 3; ++row) {
    const Vector4 r = clip.GetRow(row);
    for (const float sign : {1.0f, -1.0f}) {
      const Vector3 normal(w.x + sign * r.x, w.y + sign * r.y, w.z + sign * r.z);
      const float offset = w.w + sign * r.w;
      const Vector3 far(bounds.center.x + (normal.x >= 0 ? bounds.extents.x : -bounds.extents.x),
                        bounds.center.y + (normal.y >= 0 ? bounds.extents.y : -bounds.extents.y),
                        bounds.center.z + (normal.z >= 0 ? bounds.extents.z : -bounds.extents.z));
      if (Vector3::Dot(normal, far) + offset < 0) return false;
    }
  }
  return true;
}

std::string MiscExtensions::SecondsToTime(double seconds) {
  constexpr int64_t kTicksPerSecond = 10000000;
  // A time span counts 64-bit ticks.
  constexpr double kLimit = 9.2e11;
  // Written as a negated comparison so that NaN, which fails every comparison, also returns empty.
  // The limit times 10^7 is 9.2e18, just inside a signed 64-bit integer.
  if (!(std::fabs(seconds) < kLimit)) return {};
  // Rounding to whole ticks first lets a carry reach the seconds. 90061.5 seconds becomes
  // "1.01:01:01.5000000".
  const int64_t ticks = std::llround(seconds * static_cast<double>(kTicksPerSecond));
  const auto magnitude = static_cast<uint64_t>(ticks < 0 ? -ticks : ticks);
  const uint64_t totalSeconds = magnitude / kTicksPerSecond;
  const uint64_t fraction = magnitude % kTicksPerSecond;
  const uint64_t days = totalSeconds / 86400;
  std::string text = ticks < 0 ? "-" : "";
  if (days > 0) text += fmt::format("{}.", days);
  text += fmt::format("{:02}:{:02}:{:02}", totalSeconds / 3600 % 24, totalSeconds / 60 % 60,
                      totalSeconds % 60);
  if (fraction > 0) text += fmt::format(".{:07}", fraction);
  return text;
}

void MiscExtensions::SetPivot(RectTransform* rect, const Vector2& pivot) {
  // The rectangle keeps its anchored position while the pivot moves; put its corner back.
  const Vector3 before = rect->WorldCorners()[0];
  rect->SetPivot(pivot);
  Transform* t = rect->GetTransform();
  // The corner is read again after the pivot change; if it went from x = 10 to x = 4, the element
  // moves by +6.
  t->SetPosition(t->Position() + before - rect->WorldCorners()[0]);
}
