/*
 * Converts points between world space, the 0..1 viewport and screen pixels, and keeps the list of
 * enabled cameras. The screen methods only scale by the screen size and hand over to the viewport
 * ones, which work from the object's placement and the lens settings. Nothing is cached, so a
 * moved camera or resized screen shows in the next call. OnEnable and OnDisable maintain the list
 * that Main and AllCameras read.
 */
#include "camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "math/Mathf.h"
#include "math/Vector4.h"

namespace eng {
namespace {

const bool kCameraReset = (ResetRegistry::Add(&Camera::Reset), true);

}  // namespace

ENG_REGISTER(Camera)

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView_)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_)
      .Field("orthographic", &Camera::orthographic_)
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Field("cullingMask", &Camera::cullingMask_)
      .Field("depth", &Camera::depth_);
}

void Camera::Reset() {
  enabled_.clear();
}

void Camera::OnEnable() {
  enabled_.push_back(this);
}

void Camera::OnDisable() {
  std::erase(enabled_, this);
}

Camera* Camera::Main() {
  for (Camera* c : enabled_) {
    if (c->CompareTag(kMainCameraTag)) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  // Sorts a copy: enabled_ must stay in enabling order, which Main depends on and which the stable
  // sort keeps for equal depths.
  std::vector<Camera*> all = enabled_;
  std::stable_sort(all.begin(), all.end(),
                   [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return all;
}

float Camera::Aspect() const {
  // The casts come before the division; as integers, 1080 / 1920 would give 0 instead of 0.5625.
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic_) {
    // The size is half the height: size 5 at aspect 1.5 spans -7.5..7.5 across and -5..5 up.
    return Matrix4x4::Ortho(-orthographicSize_ * aspect, orthographicSize_ * aspect,
                            -orthographicSize_, orthographicSize_, near_, far_);
  }
  return Matrix4x4::Perspective(fieldOfView_, aspect, near_, far_);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform* t = GetTransform();
  return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(worldPoint);
  const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1);
  // A point in the camera's own plane has no projection; it goes to the centre, not to infinity.
  const float w = clip.w == 0 ? 1 : clip.w;
  // Maps the projected -1..1 range to 0..1: clip x 2 with w 4 gives 0.75. The z is the view-space
  // distance, not projected depth, which is what ViewportToWorldPoint needs to go back.
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 v = WorldToViewportPoint(worldPoint);
  return Vector3(v.x * static_cast<float>(Screen::Width()),
                 v.y * static_cast<float>(Screen::Height()), v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
  // Half the view's height at the point's distance: a 60 degree field of view at z 10 gives about
  // 5.77. An orthographic view has the same height at any distance.
  const float halfHeight = orthographic_
                               ? orthographicSize_
                               : viewportPoint.z * std::tan(fieldOfView_ * 0.5f * Mathf::kDeg2Rad);
  const Vector3 view((viewportPoint.x * 2 - 1) * halfHeight * Aspect(),
                     (viewportPoint.y * 2 - 1) * halfHeight, viewportPoint.z);
  const Transform* t = GetTransform();
  // Rotation and position only, matching the unit scale in WorldToCameraMatrix so that the two
  // directions agree.
  return t->Position() + t->Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  return ViewportToWorldPoint(Vector3(screenPoint.x / static_cast<float>(Screen::Width()),
                                      screenPoint.y / static_cast<float>(Screen::Height()),
                                      screenPoint.z));
}

Ray Camera::ViewportPointToRay(const Vector2& viewportPoint) const {
  const Vector3 origin = ViewportToWorldPoint(Vector3(viewportPoint.x, viewportPoint.y, near_));
  // A perspective ray runs from the eye through the near-plane point, so the near distance must
  // not be 0 or there is no direction. The vector is not normalised here.
  const Vector3 direction =
      orthographic_ ? GetTransform()->Forward() : origin - GetTransform()->Position();
  return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
  return ViewportPointToRay(Vector2(screenPoint.x / static_cast<float>(Screen::Width()),
                                    screenPoint.y / static_cast<float>(Screen::Height())));
}

}  // namespace eng
