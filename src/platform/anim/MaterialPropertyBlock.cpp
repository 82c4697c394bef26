/*
 * Keeps shader properties in four separate maps, one each for floats, vectors, colours and
 * textures, and looks them up by name. Setters overwrite the entry under the name, and getters
 * fall back to a default, so a read alone can't tell a missing float from a stored 0; the Has
 * methods can.
 */
#include "anim/MaterialPropertyBlock.h"

namespace eng {
namespace {

template <class V>
V ValueOr(const SerializableMap<std::string, V>& map, std::string_view name, V fallback) {
  // The maps are keyed by std::string, so each lookup builds a temporary string from the view.
  const V* v = map.Find(std::string(name));
  return v != nullptr ? *v : fallback;
}

}  // namespace

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  floats_.Set(std::string(name), value);
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  return ValueOr(floats_, name, 0.0f);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
  vectors_.Set(std::string(name), value);
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  return ValueOr(vectors_, name, Vector4::zero());
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
  colors_.Set(std::string(name), value);
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  return ValueOr(colors_, name, Color::clear());
}

void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* texture) {
  // Removing the entry, rather than storing an empty reference, makes HasTexture false again and
  // lets IsEmpty become true.
  if (texture == nullptr) {
    textures_.Remove(std::string(name));
    return;
  }
  textures_.Set(std::string(name), AssetRef<Texture>(texture->Path()));
}

Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
  // Null has two causes: no entry, or an entry whose texture can't be loaded. HasTexture is still
  // true in the second case.
  const AssetRef<Texture>* ref = textures_.Find(std::string(name));
  return ref != nullptr ? ref->Get() : nullptr;
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
  return floats_.ContainsKey(std::string(name));
}
bool MaterialPropertyBlock::HasVector(std::string_view name) const {
  return vectors_.ContainsKey(std::string(name));
}
bool MaterialPropertyBlock::HasColor(std::string_view name) const {
  return colors_.ContainsKey(std::string(name));
}
bool MaterialPropertyBlock::HasTexture(std::string_view name) const {
  return textures_.ContainsKey(std::string(name));
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  return HasFloat(name) || HasVector(name) || HasColor(name) || HasTexture(name);
}

bool MaterialPropertyBlock::IsEmpty() const {
  return floats_.Empty() && vectors_.Empty() && colors_.Empty() && textures_.Empty();
}

void MaterialPropertyBlock::Clear() {
  floats_.Clear();
  vectors_.Clear();
  colors_.Clear();
  textures_.Clear();
}

}  // namespace eng
