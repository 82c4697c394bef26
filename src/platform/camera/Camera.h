#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "math/Matrix4x4.h"
#include "math/Ray.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "ui/ICanvasCamera.h"

namespace eng {

// A camera looking along its object's forward axis (+z), x right, y up; the object's scale is
// ignored. It fills the whole screen, so its aspect is the Screen's width over height.
//
// Screen points are pixels from the bottom-left corner, y up; viewport points run 0..1 over the
// screen the same way. The z of a screen or viewport point is the distance in front of the camera
// along its forward axis (negative behind it). The field of view is vertical, in degrees.
class Camera : public Behaviour, public ICanvasCamera {
  ENG_OBJECT(Camera, Behaviour)

 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  // Half the view's height in world units, for an orthographic camera.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Layers drawn, one bit per layer; -1 is every layer, 0 none.
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // Cameras draw in ascending depth: a higher one draws on top.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  float Aspect() const;

  Matrix4x4 ProjectionMatrix() const;
  // World to the camera's own space (its placement without scale).
  Matrix4x4 WorldToCameraMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const override;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const override;
  // From the near plane through the point: away from the camera for a perspective one, along its
  // forward axis for an orthographic one.
  Ray ViewportPointToRay(const Vector2& viewportPoint) const;
  Ray ScreenPointToRay(const Vector2& screenPoint) const override;

  // The first enabled camera (in the order they were enabled) whose object is tagged
  // "MainCamera", or null.
  static Camera* Main();
  // Enabled cameras in drawing order (ascending depth, then the order they were enabled).
  static std::vector<Camera*> AllCameras();

  const Component* CameraComponent() const override { return this; }
  uint32_t LayerMask() const override { return static_cast<uint32_t>(cullingMask_); }
  float DrawDepth() const override { return depth_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Camera>& t);
  static void Reset();

 private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  int cullingMask_ = -1;
  float depth_ = 0;

  static inline std::vector<Camera*> enabled_;
};

}  // namespace eng
