/*
 * Mounts a display copy of a gun in the hands and animates it on shots and drags. SetGun builds
 * the copy and keeps it in _currentGun, where PlayShoot finds the muzzle and shell points; without
 * a copy, a shot plays only the hands animation. SideScrolling works apart from both: it is
 * subscribed while the component is enabled and feeds two smoothed pan values to the animators.
 */
#include "player/FirstPersonHands.h"

#include "anim/MeshRenderer.h"
#include "core/util/TransformExtensions.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "math/Mathf.h"
#include "physics/Rigidbody.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/MovementControls.h"
#include "tween/Tweens.h"

ENG_REGISTER(FirstPersonHands);

namespace {

constexpr float kShellSideForce = 5;
// The forward and upward push of a shell: a whole number from the first to the last.
constexpr int kShellPushMin = 20;
constexpr int kShellPushMax = 29;

}  // namespace

void FirstPersonHands::OnEnable() {
  scrolling_ = MovementControls::onScrolling.Subscribe(this, &FirstPersonHands::SideScrolling);
}

void FirstPersonHands::OnDisable() {
  scrolling_.Disconnect();
}

void FirstPersonHands::SetGun(Gun* gun) {
  _gun = gun;
  // Cleared before the early returns below, so a failed mount leaves no reference to the previous
  // copy.
  _currentGun = nullptr;
  eng::Transform* spot = gunSpot.Get();
  // The old copy leaves at once, so nothing below finds it instead of the new one.
  if (spot != nullptr) TransformExtensions::DestroyAllChildrenImmediate(spot);
  const GunData* data = gun != nullptr ? gun->GetData() : nullptr;
  if (spot == nullptr || data == nullptr) return;
  eng::GameObject* copy = Utilities::CreateObject(data->gun.Get(), spot, false, kHandsLayer);
  if (copy == nullptr) return;
  Gun* copyGun = copy->GetComponent<Gun>();
  if (copyGun != nullptr) {
    copyGun->InitColliders();
    // The -1 asks for the skin saved for this gun type. The call also gives the copy its gun data,
    // as Initialize is not called on it here.
    copyGun->UpdateAttachments(data->type, -1);
    _currentGun = copyGun;
  }
  if (data->type == Gun::Type::SciFiLauncher)
    gunAnimator = copy->GetComponentInChildren<eng::Animator>(true);
  // The attachments are mounted after the copy was made; the whole copy joins the hands layer.
  Utilities::SetLayer(copy, kHandsLayer);
  // Runs after UpdateAttachments so that the renderers of the mounted attachments are covered too.
  for (eng::MeshRenderer* renderer : copy->GetComponentsInChildren<eng::MeshRenderer>(true)) {
    renderer->SetShadowCastingMode(eng::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
  }
}

void FirstPersonHands::PlayShoot() {
  if (const eng::Animator* hands = animator.Get()) {
    if (eng::Animator* first = hands->GetComponentInChildren<eng::Animator>())
      first->SetTrigger(kShoot);
  }
  const Gun* copy = _currentGun.Get();
  if (copy == nullptr) return;
  if (muzzle && copy->shootPoint) {
    // The flash is parented to the muzzle point, so it follows the swaying gun during its short
    // life.
    eng::GameObject* flash =
        Utilities::CreateObject(muzzle.Get(), copy->shootPoint.Get(), false, kHandsLayer);
    if (flash != nullptr) eng::Destroy(flash, kMuzzleLife);
  }
  const eng::Transform* eject = copy->GetShellSpawn();
  if (!shell || eject == nullptr) return;
  eng::GameObject* dropped =
      Utilities::CreateObject(shell.Get(), eject->Position(), eject->Rotation(), kHandsLayer);
  if (dropped == nullptr) return;
  // Real time, so a slow-motion shot still hands its shell to the main camera on time.
  eng::Tweens::DelayedCall(
      kShellToWorld, [dropped] { Utilities::SetLayer(dropped, kWorldLayer); }, true)
      .SetTarget(dropped);
  eng::Destroy(dropped, kShellLife);
  if (eng::Rigidbody* body = dropped->GetComponent<eng::Rigidbody>()) {
    // The upper bound of Range is exclusive for whole numbers, hence the + 1 that lets 29 come up.
    // The push is relative to the shell's own axes, for example (5, 24, 21).
    const auto forward = static_cast<float>(eng::Random::Range(kShellPushMin, kShellPushMax + 1));
    const auto up = static_cast<float>(eng::Random::Range(kShellPushMin, kShellPushMax + 1));
    body->AddRelativeForce(eng::Vector3(kShellSideForce, up, forward));
  }
}

void FirstPersonHands::SideScrolling(float amount, eng::Vector2 delta) {
  (void)amount;
  // The share of the drag taken over this frame: at 60 frames a second t is 0.05, so a delta.x of
  // 4 moves _xPan by 0.2. The clamp keeps both pans within -1 to 1, and the vertical one runs
  // against the drag.
  const float t = eng::Time::DeltaTime() * 3;
  if (delta.Magnitude() > 0) {
    _xPan = eng::Mathf::Clamp(eng::Mathf::Lerp(_xPan, _xPan + delta.x, t), -1.0f, 1.0f);
    _yPan = eng::Mathf::Clamp(eng::Mathf::Lerp(_yPan, _yPan - delta.y, t), -1.0f, 1.0f);
  } else {
    // The sway eases back only while the event keeps arriving with a zero delta; at t = 0.05 each
    // call removes 5% of what is left.
    _xPan = eng::Mathf::Lerp(_xPan, 0, t);
    _yPan = eng::Mathf::Lerp(_yPan, 0, t);
  }
  for (eng::Animator* target : {animator.Get(), gunAnimator.Get()}) {
    if (target == nullptr) continue;
    target->SetFloat(kXPan, _xPan);
    target->SetFloat(kYPan, _yPan);
  }
}
