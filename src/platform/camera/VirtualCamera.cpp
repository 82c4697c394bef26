/*
 * Picks one live virtual camera after the late updates and copies its pose, with noise added, onto
 * the main camera. Enabled cameras sit in a list in enabling order; the system asks for the winner
 * each frame, and a change of winner either cuts or starts a blend from wherever the main camera
 * stands. The system remembers the camera it showed last, so that state and the list are reset
 * together.
 */
#include "camera/VirtualCamera.h"

#include <algorithm>

#include "camera/Camera.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "math/Mathf.h"
#include "ui/Canvas.h"

namespace eng {
namespace {

const bool kVirtualCameraReset = (ResetRegistry::Add(&VirtualCamera::Reset), true);

// After the late updates (which move the targets), before the canvases are refitted to cameras.
class VirtualCameraSystem : public EngineSystem {
 public:
  int Order() const override { return Canvas::kSystemOrder - 1; }
  void OnLateUpdate() override {
    VirtualCamera* live = VirtualCamera::Live();
    if (live != nullptr) Drive(*live);
    // Set after Drive, which compares the new live camera with the previous one. With none live it
    // becomes null, so the next camera is cut to.
    shown_ = live;
  }
  bool Blending() const { return blending_; }
  void Reset() {
    shown_ = nullptr;
    blending_ = false;
  }

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;
  };

  void Drive(VirtualCamera& live) {
    // Noise runs on DeltaTime and the blend below on unscaled time, so a blend still finishes at
    // time scale 0 while the shake stands still.
    live.AdvanceNoise(Time::DeltaTime());
    const Vector3 position = live.PosePosition();
    const Quaternion rotation = live.PoseRotation();
    // With neither target the pose is the transform itself, so there is nothing to write. Noise is
    // left out of this write; otherwise PoseRotation could read it back next frame and the shake
    // would pile up.
    if (live.Follow() != nullptr || live.LookAt() != nullptr)
      live.GetTransform()->SetPositionAndRotation(position, rotation);
    Camera* main = Camera::Main();
    if (main == nullptr) return;
    Transform* t = main->GetTransform();
    if (shown_.Get() != &live) {
      const CameraBlend& blend = live.BlendIn();
      // The first live camera, or one blended in over no time, is cut to.
      blending_ = shown_ && blend.style != BlendStyle::Cut && blend.time > 0;
      if (blending_) {
        // Starts from the main camera's present pose, not the previous virtual camera's, so a
        // blend interrupted halfway goes on from there without a jump.
        from_ = {t->Position(), t->Rotation(), main->FieldOfView()};
        style_ = blend.style;
        duration_ = blend.time;
        elapsed_ = 0;
      }
    }
    // Multiplied on the right, the noise turns the view about the camera's own axes.
    Pose pose{position, rotation * live.NoiseRotation(), live.FieldOfView()};
    if (blending_) {
      elapsed_ += Time::UnscaledDeltaTime();
      // At 0.5 s of a 2 s blend t01 is 0.25: the linear weight is 0.25, the eased one about 0.16.
      // The goal pose is computed anew each frame, so the blend tracks a moving target.
      const float t01 = Mathf::Clamp01(static_cast<float>(elapsed_ / duration_));
      const float w = style_ == BlendStyle::EaseInOut ? Mathf::SmoothStep(0, 1, t01) : t01;
      pose.position = Vector3::Lerp(from_.position, pose.position, w);
      pose.rotation = Quaternion::Slerp(from_.rotation, pose.rotation, w);
      pose.fieldOfView = Mathf::Lerp(from_.fieldOfView, pose.fieldOfView, w);
      // The weight reaches 1 on the last blended frame, so the pose has already arrived when
      // blending ends.
      blending_ = t01 < 1;
    }
    t->SetPositionAndRotation(pose.position, pose.rotation);
    main->SetFieldOfView(pose.fieldOfView);
  }

  Ref<VirtualCamera> shown_;
  bool blending_ = false;
  Pose from_;
  BlendStyle style_ = BlendStyle::Cut;
  double duration_ = 0;
  // In double, so a blend of whole frames ends on its last frame.
  double elapsed_ = 0;
};

VirtualCameraSystem system;
const bool kSystem = (Engine::AddSystem(&system), true);

// Separate lanes of the 2D noise, one per axis, away from its lattice lines.
constexpr float kLanes[3] = {0.31f, 10.73f, 21.17f};

}  // namespace

ENG_REGISTER(VirtualCamera)

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
  t.Field("priority", &VirtualCamera::priority_)
      .Field("follow", &VirtualCamera::follow_)
      .Field("lookAt", &VirtualCamera::lookAt_)
      .Field("followOffset", &VirtualCamera::followOffset_)
      .Field("fieldOfView", &VirtualCamera::fieldOfView_)
      .Field("noise", &VirtualCamera::noise_)
      .Field("blendIn", &VirtualCamera::blendIn_);
}

void VirtualCamera::Reset() {
  enabled_.clear();
  system.Reset();
}

bool VirtualCamera::IsBlending() {
  return system.Blending();
}

void VirtualCamera::OnEnable() {
  enabled_.push_back(this);
}

void VirtualCamera::OnDisable() {
  std::erase(enabled_, this);
}

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* live = nullptr;
  for (VirtualCamera* v : enabled_) {
    // The >= lets the camera enabled last win a tie: priorities 10, 20, 20 pick the third.
    if (live == nullptr || v->priority_ >= live->priority_) live = v;
  }
  return live;
}

void VirtualCamera::PlaceAt(const Vector3& worldPoint) {
  if (const Transform* follow = follow_.Get()) {
    // A followed camera is moved through its offset, because Drive would overwrite a position set
    // directly. With the target at (1, 0, 0), the point (4, 2, 0) stores (3, 2, 0). The offset is
    // in world axes and does not turn with the target.
    followOffset_ = worldPoint - follow->Position();
  } else {
    GetTransform()->SetPosition(worldPoint);
  }
}

Vector3 VirtualCamera::PosePosition() const {
  const Transform* follow = follow_.Get();
  return follow != nullptr ? follow->Position() + followOffset_ : GetTransform()->Position();
}

Quaternion VirtualCamera::PoseRotation() const {
  if (const Transform* lookAt = lookAt_.Get()) {
    // Aims from the pose position, since the transform may still hold last frame's. When the two
    // points nearly coincide there is no direction to look along, and the rotation falls through
    // to the follow target's, then to its own.
    const Vector3 to = lookAt->Position() - PosePosition();
    if (to.SqrMagnitude() > 1e-12f) return Quaternion::LookRotation(to);
  }
  if (const Transform* follow = follow_.Get()) return follow->Rotation();
  return GetTransform()->Rotation();
}

void VirtualCamera::AdvanceNoise(float seconds) {
  // The gain scales each step rather than the total time, so changing it alters the speed without
  // making the shake jump.
  noiseClock_ += seconds * noise_.frequencyGain;
}

Quaternion VirtualCamera::NoiseRotation() const {
  if (noise_.amplitudeGain == 0) return Quaternion::identity();
  Vector3 angles;
  for (int axis = 0; axis < 3; ++axis) {
    const float x = static_cast<float>(noiseClock_) * noise_.frequency[axis];
    // Recentres noise from 0..1 to -1..1: a sample of 0.75 becomes 0.5, and with amplitude 2 and
    // gain 1.5 that axis turns 1.5 degrees.
    const float n = (Mathf::PerlinNoise(x, kLanes[axis]) - 0.5f) * 2;
    angles[axis] = n * noise_.amplitude[axis] * noise_.amplitudeGain;
  }
  return Quaternion::Euler(angles);
}

}  // namespace eng
