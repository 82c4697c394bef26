/*
 * Evaluates a colour ramp from two independent key lists. SetKeys clamps and sorts both, and
 * Evaluate's search depends on that order. Colour and alpha are sampled separately, then joined.
 */
#include "math/Gradient.h"

#include <algorithm>
#include <cmath>

#include "math/Mathf.h"

namespace eng {

namespace {

template <class Key>
void Order(std::vector<Key>& keys) {
  // NaN is replaced because it would break the ordering that the sort requires.
  for (Key& k : keys)
    k.time = std::isnan(k.time) ? 0.0f : Mathf::Clamp01(k.time);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around `time` and the blend between them; both the same key outside the range.
template <class Key, class Value, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value (*value)(const Key&), Lerp lerp) {
  // Needs at least one key; Evaluate checks for empty lists first.
  if (time <= keys.front().time) return value(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key at or after time ends the search: with keys at 0.2 and 0.6, time 0.3 blends by
    // 0.25. Where two keys share a time, that exact time gives the earlier one and anything just
    // past it starts from the later, a hard step.
    if (time <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const float span = b.time - a.time;
      return lerp(value(a), value(b), span > 0 ? (time - a.time) / span : 1.0f);
    }
  }
  return value(keys.back());
}

Color ColorOf(const GradientColorKey& k) {
  return k.color;
}
float AlphaOf(const GradientAlphaKey& k) {
  return k.alpha;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  Order(colorKeys_);
  Order(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
  Color color = Color::white();
  if (!colorKeys_.empty()) color = Sample(colorKeys_, time, &ColorOf, &Color::LerpUnclamped);
  // Replaces whatever alpha the colour keys carried.
  color.a = alphaKeys_.empty() ? 1.0f : Sample(alphaKeys_, time, &AlphaOf, &Mathf::LerpUnclamped);
  return color;
}

}  // namespace eng
