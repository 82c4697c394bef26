#pragma once

#include <vector>

#include "math/Color.h"

namespace eng {

struct GradientColorKey {
  Color color = Color::white();
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

// A colour ramp over 0..1 made of colour keys and alpha keys, each kept in time order. Between two
// keys the value blends linearly; before the first and after the last it holds. With no colour
// keys the colour is white, with no alpha keys the alpha is 1.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
  }

  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  // Times are clamped to 0..1 and the keys sorted by time (equal times keep their order).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace eng
