#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

namespace eng {

// The shake channel of a virtual camera: smooth noise on the rotation only. At gains 1 each axis
// (x pitch, y yaw, z roll) swings up to `amplitude` degrees at about `frequency` cycles per second.
// The amplitude gain scales the swing (0: none at all); the frequency gain scales how fast the
// noise's clock runs, so changing it never jumps the shake. The clock runs in scaled time.
struct CameraNoise {
  float amplitudeGain = 0;
  float frequencyGain = 1;
  Vector3 amplitude{1, 1, 1};
  Vector3 frequency{1, 1, 1};

  static void Reflect(TypeBuilder<CameraNoise>& t) {
    t.Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("amplitude", &CameraNoise::amplitude)
        .Field("frequency", &CameraNoise::frequency);
  }
};

// How the main camera moves to a virtual camera that goes live: at once (Cut), or from the pose it
// had, position, rotation and field of view together, over `time` seconds.
enum class BlendStyle : int32_t { Cut = 0, EaseInOut = 1, Linear = 2 };

struct CameraBlend {
  BlendStyle style = BlendStyle::Cut;
  float time = 0;

  static void Reflect(TypeBuilder<CameraBlend>& t) {
    t.Field("style", &CameraBlend::style).Field("time", &CameraBlend::time);
  }
};

// A camera pose the main camera can take. Of the enabled virtual cameras the one with the highest
// priority is live (on a tie, the one enabled last); each frame after the late updates the live
// one drives the main camera (Camera::Main): position, rotation with its noise, and field of view.
// A switch takes effect in the frame it happens, as a cut or as the start of the new live camera's
// blend in. Blends run in real (unscaled) time, so a switch completes while the game is slowed or
// stopped; a switch during a blend blends on from the pose the main camera has reached.
//
// Pose: with a follow target the camera sits at the target's position plus `followOffset` (world
// axes), else where its own Transform is. It turns to look at its look-at target when it has one,
// else it takes the follow target's rotation, else keeps its own. A computed pose is written back
// to the virtual camera's own Transform (without the noise).
class VirtualCamera : public Behaviour {
  ENG_OBJECT(VirtualCamera, Behaviour)

 public:
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  Transform* Follow() const { return follow_.Get(); }
  void SetFollow(Transform* target) { follow_.Reset(target); }
  Transform* LookAt() const { return lookAt_.Get(); }
  void SetLookAt(Transform* target) { lookAt_.Reset(target); }
  Vector3 FollowOffset() const { return followOffset_; }
  void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }
  // Puts the camera at a world point; with a follow target, by setting the offset from it.
  void PlaceAt(const Vector3& worldPoint);
  // The lens: vertical field of view in degrees.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  CameraNoise& Noise() { return noise_; }
  const CameraNoise& Noise() const { return noise_; }
  // How the main camera comes to this camera when it goes live.
  const CameraBlend& BlendIn() const { return blendIn_; }
  void SetBlendIn(const CameraBlend& blend) { blendIn_ = blend; }

  // The pose it asks for now, without noise.
  Vector3 PosePosition() const;
  Quaternion PoseRotation() const;
  // The noise's rotation at its clock now (identity at amplitude gain 0).
  Quaternion NoiseRotation() const;
  // Runs the noise's clock by `seconds` (the engine runs the live camera's each frame).
  void AdvanceNoise(float seconds);

  bool IsLive() const { return Live() == this; }
  // The live virtual camera, or null when none is enabled.
  static VirtualCamera* Live();
  // The main camera is still on its way to the live camera.
  static bool IsBlending();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<VirtualCamera>& t);
  static void Reset();

 private:
  int priority_ = 10;
  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
  Vector3 followOffset_;
  float fieldOfView_ = 60;
  CameraNoise noise_;
  CameraBlend blendIn_;
  double noiseClock_ = 0;

  static inline std::vector<VirtualCamera*> enabled_;
};

}  // namespace eng
