#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "math/Gradient.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

namespace eng {
class Camera;
class GameObject;
class Template;
class Transform;
}  // namespace eng

// Object creation on a named render layer, layer setting, number lists from configuration text,
// Roman numerals and small random helpers.
class Utilities {
 public:
  // Parallel tables: each numeral and its value, largest first.
  static const std::vector<std::string> romanNumerals;
  static const std::vector<int> numerals;

  // Objects made from a template (null when there is none), then put with their whole hierarchy
  // on the layer of that name (see SetLayer).
  static eng::GameObject* CreateObject(const eng::Template* original, const eng::Vector3& position,
                                       const eng::Quaternion& rotation, std::string_view layer);
  // Under `parent`, keeping the template's placement as world placement when `inWorldSpace`.
  static eng::GameObject* CreateObject(const eng::Template* original, eng::Transform* parent,
                                       bool inWorldSpace, std::string_view layer);
  static eng::GameObject* CreateObject(const eng::Template* original, std::string_view layer);
  // A new empty object at the world origin, then parented (keeping its world placement when
  // `inWorldSpace`, else at the parent's origin).
  static eng::GameObject* CreateEmptyObject(std::string name, eng::Transform* parent,
                                            bool inWorldSpace, std::string_view layer);

  // Shows or hides an object a screen refers to; nothing for an empty reference.
  static void SetActive(const eng::Ref<eng::GameObject>& object, bool active);

  // Nothing for an empty name; an unknown name is logged and changes nothing.
  static void SetLayer(eng::GameObject* object, std::string_view layerName);
  // Every object of the hierarchy, inactive ones included.
  static void SetLayer(eng::GameObject* object, int layerNumber);

  // A template instantiated under `parent` at its origin, with that local scale, on layer "UI".
  static eng::GameObject* LoadGameObjectOnUI(const eng::Template* original, eng::Transform* parent,
                                             const eng::Vector3& targetScale);

  // The world point that `camScreen` shows at the viewport position and depth at which
  // `camWorld` shows `worldPos` (a point in the level to the same spot on the interface).
  static eng::Vector3 WorldToWorld(const eng::Camera& camWorld, const eng::Camera& camScreen,
                                   const eng::Vector3& worldPos);
  // WorldToWorld from the main camera to the camera of the object with that tag; the position
  // unchanged when either camera is missing.
  static eng::Vector3 WorldToAnotherCameraWorld(std::string_view tag, const eng::Vector3& position);

  // Decimal integers separated by `separator`, white space around each allowed. None when any
  // piece is not a number (an empty text is one empty piece): configuration lists come from the
  // remote side, so the caller falls back to its built-in list.
  static std::optional<std::vector<int>> Split(std::string_view text, char separator);
  // Split of `text`, or of `fallback` (the caller's built-in list) when `text` does not read;
  // empty when neither does.
  static std::vector<int> Split(std::string_view text, char separator, std::string_view fallback);
  // As Split, with each piece a decimal number.
  static std::optional<std::vector<float>> SplitFloat(std::string_view text, char separator);

  static bool CoinFlip();
  // min plus the generator's next non-negative 31-bit value modulo (max - min + 1); min when
  // max < min.
  static int RandomRange(std::mt19937& generator, int min, int max);

  // A gradient between a and b: a colour and an alpha key at every distinct key time of both
  // (times of colour keys, then of alpha keys), each the blend of a and b evaluated there. The
  // NoAlpha form takes only the colour keys' times, the NoColor form only the alpha keys'.
  static eng::Gradient LerpGradient(const eng::Gradient& a, const eng::Gradient& b, float t);
  static eng::Gradient LerpGradientNoAlpha(const eng::Gradient& a, const eng::Gradient& b, float t);
  static eng::Gradient LerpGradientNoColor(const eng::Gradient& a, const eng::Gradient& b, float t);

  // Empty for n <= 0; otherwise the largest numerals first (1994 is "MCMXCIV").
  static std::string ToRomanNumeral(int n);

 private:
  static eng::Gradient BlendGradients(const eng::Gradient& a, const eng::Gradient& b, float t,
                                      bool colorTimes, bool alphaTimes);
};
