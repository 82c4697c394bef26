/*
 * Turns inputs that may be missing or unreadable into engine objects, number lists, random values,
 * blended gradients and numerals. The object makers instantiate or create first and then pass the
 * result to SetLayer, which resolves a layer name to a number and walks the hierarchy. Both list
 * readers share one template that gives up at the first bad piece, and the three gradient blends
 * differ just in the key times they hand to BlendGradients. Apart from two constant tables,
 * nothing is kept here between calls.
 */
#include "core/util/Utilities.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"

using namespace eng;

// Index i here must match index i in the values below. The subtractive pairs (CM, XL, IV) have
// their own entries, which lets ToRomanNumeral work by plain subtraction.
const std::vector<std::string> Utilities::romanNumerals = {"M",  "CM", "D",  "CD", "C",  "XC", "L",
                                                           "XL", "X",  "IX", "V",  "IV", "I"};
const std::vector<int> Utilities::numerals = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};

namespace {

// Narrows the view without copying, so the result points into the caller's text and must not
// outlive it. The casts matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.remove_suffix(1);
  return s;
}

// The whole piece must be the number; a leading '+' is allowed.
template <class T>
bool ParsePiece(std::string_view piece, T& out) {
  piece = Trim(piece);
  // std::from_chars does not accept a leading '+', so it is dropped here. In "+-5" the plus stays,
  // which makes the parse fail instead of reading -5; a lone "+" fails too.
  if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
  if (piece.empty()) return false;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
  // Both tests are needed: "12abc" parses as 12 without an error but stops early, while a value
  // too large for T reports an error.
  return error == std::errc() && end == piece.data() + piece.size();
}

// Takes pieces from the front until no separator is left. "1, 2,3" gives 1, 2, 3, but "1,2," ends
// with an empty piece and so yields nullopt, not a shorter list.
template <class T>
std::optional<std::vector<T>> SplitAs(std::string_view text, char separator) {
  std::vector<T> values;
  while (true) {
    const size_t at = text.find(separator);
    T value{};
    // When no separator is left, at is npos and substr returns the whole remainder, so the last
    // piece takes the same path as the others.
    if (!ParsePiece(text.substr(0, at), value)) return std::nullopt;
    values.push_back(value);
    if (at == std::string_view::npos) return values;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

GameObject* Utilities::CreateObject(const Template* original, const Vector3& position,
                                    const Quaternion& rotation, std::string_view layer) {
  if (original == nullptr) return nullptr;
  GameObject* object = Instantiate(*original, position, rotation);
  // An empty layer name leaves the layers as the template set them.
  SetLayer(object, layer);
  return object;
}

GameObject* Utilities::CreateObject(const Template* original, Transform* parent, bool inWorldSpace,
                                    std::string_view layer) {
  if (original == nullptr) return nullptr;
  GameObject* object = Instantiate(*original, parent, inWorldSpace);
  SetLayer(object, layer);
  return object;
}

GameObject* Utilities::CreateObject(const Template* original, std::string_view layer) {
  return CreateObject(original, nullptr, true, layer);
}

GameObject* Utilities::CreateEmptyObject(std::string name, Transform* parent, bool inWorldSpace,
                                         std::string_view layer) {
  GameObject* object = GameObject::Create(std::move(name));
  if (parent != nullptr) object->GetTransform()->SetParent(parent, inWorldSpace);
  SetLayer(object, layer);
  return object;
}

void Utilities::SetLayer(GameObject* object, std::string_view layerName) {
  if (object == nullptr || layerName.empty()) return;
  const int layer = ProjectSettings::NameToLayer(layerName);
  // A negative number marks a name the project does not know; returning here keeps it from
  // reaching the objects.
  if (layer < 0) {
    Log::Warning("Unknown layer \"{}\" for {}; layers left as they are", layerName, object->Name());
    return;
  }
  SetLayer(object, layer);
}

void Utilities::SetLayer(GameObject* object, int layerNumber) {
  if (object == nullptr) return;
  object->GetTransform()->ForEachInHierarchy(
      [layerNumber](Transform& t) { t.GetGameObject()->SetLayer(layerNumber); });
}

GameObject* Utilities::LoadGameObjectOnUI(const Template* original, Transform* parent,
                                          const Vector3& targetScale) {
  if (original == nullptr) return nullptr;
  GameObject* object = Instantiate(*original, parent, false);
  // Checked before the transform is touched; SetLayer alone would have tolerated null.
  if (object == nullptr) return nullptr;
  object->GetTransform()->SetLocalScale(targetScale);
  object->GetTransform()->SetLocalPosition(Vector3::zero());
  SetLayer(object, "UI");
  return object;
}

Vector3 Utilities::WorldToWorld(const Camera& camWorld, const Camera& camScreen,
                                const Vector3& worldPos) {
  // The viewport position is the common ground between the two cameras: the first projects the
  // point into it, the second projects it back out.
  return camScreen.ViewportToWorldPoint(camWorld.WorldToViewportPoint(worldPos));
}

Vector3 Utilities::WorldToAnotherCameraWorld(std::string_view tag, const Vector3& position) {
  const Camera* main = Camera::Main();
  const GameObject* holder = GameObject::FindWithTag(tag);
  // A missing tagged object and a tagged object without a camera both end as null, so the one test
  // below covers them.
  const Camera* other = holder != nullptr ? holder->GetComponent<Camera>() : nullptr;
  if (main == nullptr || other == nullptr) return position;
  return WorldToWorld(*main, *other, position);
}

void Utilities::SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

std::optional<std::vector<int>> Utilities::Split(std::string_view text, char separator) {
  return SplitAs<int>(text, separator);
}

std::vector<int> Utilities::Split(std::string_view text, char separator,
                                  std::string_view fallback) {
  if (std::optional<std::vector<int>> values = Split(text, separator)) return *std::move(values);
  Log::Warning("Couldn't read the list \"{}\"; using \"{}\"", text, fallback);
  // The fallback goes through the same strict reader, so a malformed one produces an empty list
  // without a second warning.
  return Split(fallback, separator).value_or(std::vector<int>());
}

std::optional<std::vector<float>> Utilities::SplitFloat(std::string_view text, char separator) {
  return SplitAs<float>(text, separator);
}

bool Utilities::CoinFlip() {
  return Random::Range(0, 2) == 0;
}

int Utilities::RandomRange(std::mt19937& generator, int min, int max) {
  if (max < min) return min;
  // Widened to 64 bits before subtracting, since max - min + 1 can exceed int, for example with
  // min = -2000000000 and max = 2000000000.
  const int64_t span = static_cast<int64_t>(max) - min + 1;
  // The generator yields 32 bits; dropping the lowest leaves 0 to 2147483647. With min 3, max 6
  // and a draw of 10, the span is 4 and the result 3 + 10 % 4 = 5. Changing this arithmetic
  // changes the sequence a given seed produces.
  const int64_t draw = static_cast<int64_t>(generator() >> 1);
  return static_cast<int>(min + draw % span);
}

Gradient Utilities::LerpGradient(const Gradient& a, const Gradient& b, float t) {
  return BlendGradients(a, b, t, true, true);
}

Gradient Utilities::LerpGradientNoAlpha(const Gradient& a, const Gradient& b, float t) {
  return BlendGradients(a, b, t, true, false);
}

Gradient Utilities::LerpGradientNoColor(const Gradient& a, const Gradient& b, float t) {
  return BlendGradients(a, b, t, false, true);
}

// Collects the key times first, then samples both gradients at each, so a and b may have different
// numbers of keys.
Gradient Utilities::BlendGradients(const Gradient& a, const Gradient& b, float t, bool colorTimes,
                                   bool alphaTimes) {
  std::vector<float> times;
  auto add = [&times](float time) {
    // Times are compared exactly: 0.5 in both gradients gives one key, while 0.5 and 0.5001 give
    // two.
    if (std::find(times.begin(), times.end(), time) == times.end()) times.push_back(time);
  };
  if (colorTimes) {
    for (const Gradient* g : {&a, &b}) {
      for (const GradientColorKey& k : g->ColorKeys())
        add(k.time);
    }
  }
  if (alphaTimes) {
    for (const Gradient* g : {&a, &b}) {
      for (const GradientAlphaKey& k : g->AlphaKeys())
        add(k.time);
    }
  }
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  for (const float time : times) {
    const Color c = Color::Lerp(a.Evaluate(time), b.Evaluate(time), t);
    colors.push_back({c, time});
    // Both key lists are filled whichever flags are set. The flags choose where the blend is
    // sampled, not which channels it carries, so the NoAlpha form still writes blended alpha at
    // the colour keys' times.
    alphas.push_back({c.a, time});
  }
  return Gradient(std::move(colors), std::move(alphas));
}

// Greedy subtraction from the largest value down. For 49, 40 fits once (XL, 9 left), then 9 fits
// once (IX), giving "XLIX". Above 3999 the M simply repeats.
std::string Utilities::ToRomanNumeral(int n) {
  std::string text;
  int rest = n;
  for (size_t i = 0; i < numerals.size() && rest > 0; ++i) {
    while (rest >= numerals[i]) {
      text += romanNumerals[i];
      rest -= numerals[i];
    }
  }
  return text;
}
