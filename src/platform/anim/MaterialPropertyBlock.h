#pragma once

#include <string>
#include <string_view>

#include "anim/Texture.h"
#include "engine/AssetRef.h"
#include "engine/SerializableMap.h"
#include "math/Color.h"
#include "math/Vector4.h"

namespace eng {

// Shader properties by name: floats, vectors, colours and textures. A renderer carries one as its
// per-renderer overrides; a material keeps its own values in one. Each kind has its own names, so
// "_Color" as a colour and "_Color" as a vector are two properties. In content:
//   {"floats": {"m_keys": ["_Glossiness"], "m_values": [0.5]},
//    "colors": {"m_keys": ["_Color"], "m_values": [[1, 0, 0, 1]]},
//    "vectors": {...}, "textures": {"m_keys": ["_MainTex"], "m_values": ["Textures/Wood"]}}
class MaterialPropertyBlock {
 public:
  // Reads of a missing property give 0, the zero vector, clear black and null.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Integers are kept as floats, as shaders see them.
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetVector(std::string_view name, const Vector4& value);
  Vector4 GetVector(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;
  // Textures from content only (they are kept by path); null clears the property.
  void SetTexture(std::string_view name, Texture* texture);
  Texture* GetTexture(std::string_view name) const;

  bool HasFloat(std::string_view name) const;
  bool HasVector(std::string_view name) const;
  bool HasColor(std::string_view name) const;
  bool HasTexture(std::string_view name) const;
  // Any kind.
  bool HasProperty(std::string_view name) const;

  bool IsEmpty() const;
  void Clear();

  static void Reflect(TypeBuilder<MaterialPropertyBlock>& t) {
    t.Field("floats", &MaterialPropertyBlock::floats_)
        .Field("vectors", &MaterialPropertyBlock::vectors_)
        .Field("colors", &MaterialPropertyBlock::colors_)
        .Field("textures", &MaterialPropertyBlock::textures_);
  }

 private:
  SerializableMap<std::string, float> floats_;
  SerializableMap<std::string, Vector4> vectors_;
  SerializableMap<std::string, Color> colors_;
  SerializableMap<std::string, AssetRef<Texture>> textures_;
};

}  // namespace eng
