#pragma once

#include <string>
#include <string_view>

#include "anim/MaterialPropertyBlock.h"
#include "engine/Asset.h"

namespace eng {

// A material from content: {"type": "Material", "shader": "Standard", "properties": {...}} with
// the properties in the form MaterialPropertyBlock describes. A loaded material is shared by every
// renderer that names it; Renderer::GetMaterial makes a renderer its own copy.
class Material : public Asset {
  ENG_OBJECT(Material, Asset)

 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTexture = "_MainTex";

  // A new material with the shader and properties of `source`, for `owner` (the renderer or
  // image that shows it): it lives while the owner does and goes at the end of the frame the owner
  // is destroyed in, so a copy handed on must not outlive its owner. Its path is empty.
  static Material* CreateCopy(const Material& source, const Object& owner);

  const std::string& Shader() const { return shader_; }
  // The copy's name, or the last part of the content path.
  std::string Name() const;

  MaterialPropertyBlock& Properties() { return properties_; }
  const MaterialPropertyBlock& Properties() const { return properties_; }

  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  void SetVector(std::string_view name, const Vector4& v) { properties_.SetVector(name, v); }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  void SetColor(std::string_view name, const Color& c) { properties_.SetColor(name, c); }
  Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
  void SetTexture(std::string_view name, Texture* t) { properties_.SetTexture(name, t); }
  Texture* GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
  bool HasProperty(std::string_view name) const { return properties_.HasProperty(name); }

  // The "_Color" colour (white when unset) and the "_MainTex" texture.
  Color GetColor() const;
  void SetColor(const Color& color) { SetColor(kColor, color); }
  Texture* MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }

  static void Reflect(TypeBuilder<Material>& t) {
    t.Field("shader", &Material::shader_).Field("properties", &Material::properties_);
  }

  static void Reset();

 private:
  Material() = default;

  std::string shader_ = "Standard";
  MaterialPropertyBlock properties_;
  std::string copyName_;
};

}  // namespace eng
