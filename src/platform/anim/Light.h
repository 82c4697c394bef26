#pragma once

#include "engine/Behaviour.h"
#include "math/Color.h"
#include "math/Vector3.h"

namespace eng {

// Stored in content as these values.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light. A directional light shines along its object's forward direction; turning the object
// turns the light.
class Light : public Behaviour {
  ENG_OBJECT(Light, Behaviour)

 public:
  Light() = default;

  LightType GetLightType() const { return type_; }
  void SetLightType(LightType type) { type_ = type; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  // Reach of point and spot lights.
  float Range() const { return range_; }
  void SetRange(float range) { range_ = range; }
  // Degrees, for spot lights.
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  LightShadows Shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }

  // The world direction the light shines in: its transform's forward.
  Vector3 Direction() const;

  static void Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type_)
        .Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("range", &Light::range_)
        .Field("spotAngle", &Light::spotAngle_)
        .Field("shadows", &Light::shadows_);
  }

 private:
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1;
  float range_ = 10;
  float spotAngle_ = 30;
  LightShadows shadows_ = LightShadows::None;
};

}  // namespace eng
