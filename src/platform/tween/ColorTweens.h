#pragma once

#include <concepts>

#include "engine/Object.h"
#include "math/Color.h"
#include "tween/Tween.h"
#include "tween/Tweens.h"

namespace eng {

// Anything whose colour is read by GetColor() and written by SetColor(): interface graphics
// (Image, Text, RichText), sprite renderers, materials (their "_Color").
template <class T>
concept Colored = std::derived_from<T, Object> && requires(T& owner, const Color& color) {
  { owner.GetColor() } -> std::convertible_to<Color>;
  owner.SetColor(color);
};

// Ready-made tweens of a colour. Each targets its owner, so it dies with it and
// Tweens::KillTarget(owner) finds it.
class ColorTweens {
 public:
  // The whole colour, alpha included.
  template <Colored T>
  static Tween To(T& owner, const Color& to, float duration) {
    T* o = &owner;
    return Tweens::To([o] { return Color(o->GetColor()); }, [o](Color c) { o->SetColor(c); }, to,
                      duration)
        .SetTarget(o);
  }

  // The alpha alone: the other channels stay whatever they are at each step.
  template <Colored T>
  static Tween Fade(T& owner, float alpha, float duration) {
    T* o = &owner;
    return Tweens::To([o] { return Color(o->GetColor()).a; },
                      [o](float a) {
                        Color c = o->GetColor();
                        c.a = a;
                        o->SetColor(c);
                      },
                      alpha, duration)
        .SetTarget(o);
  }
};

}  // namespace eng
