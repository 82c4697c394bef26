/*
 * Switches a shared perspective camera and a detached 3D set in and out of use. Awake parks the
 * set inactive at the scene root; EnterRoom shows it and stores the camera's pose before moving
 * it, and LeaveRoom puts that pose back. The _inRoom flag turns a repeated or unmatched call into
 * a no-op, so a saved pose is not overwritten by the room's own. Missing scene references skip
 * their step instead of stopping the rest.
 */
#include "meta/UIChestRoomBase.h"

#include "camera/Camera.h"
#include "core/The.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "player/CinemaCameraController.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(UIChestRoomBase)

using namespace eng;

namespace {

constexpr float kBounceScale = 0.9f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kPopSeconds = 0.4f;

// Sets an absolute scale, so calls do not compound: 0.6 on entry, then 1 on exit gives full size.
void SetBarScale(float scale) {
  if (UICurrencies* bar = The::Currency.Get())
    bar->GetTransform()->SetLocalScale(Vector3::one() * scale);
}

}  // namespace

void UIChestRoomBase::Awake() {
  if (GameObject* set = room.Get()) {
    set->GetTransform()->SetParent(nullptr, false);
    set->SetActive(false);
  }
}

void UIChestRoomBase::OnDestroy() {
  // The set left the panel's hierarchy, so it does not go with it by itself.
  if (GameObject* set = room.Get()) Destroy(set);
}

Camera* UIChestRoomBase::PerspectiveCamera() {
  const CinemaCameraController* rig = The::Camera.Get();
  return rig != nullptr ? rig->GetPerspectiveCamera() : nullptr;
}

Camera* UIChestRoomBase::RewardCamera() {
  if (const Camera* perspective = PerspectiveCamera()) {
    const Transform* t = perspective->GetTransform();
    // Looks at the first child only; if it has no camera, the interface camera is used.
    if (t->ChildCount() > 0) {
      if (Camera* child = t->GetChild(0)->GetComponent<Camera>()) return child;
    }
  }
  return The::UICamera.Get();
}

void UIChestRoomBase::EnterRoom() {
  if (_inRoom) return;
  _inRoom = true;
  if (GameObject* set = room.Get()) set->SetActive(true);
  if (CinemaCameraController* rig = The::Camera.Get()) {
    rig->UsePerspectiveCam(true);
    Camera* camera = rig->GetPerspectiveCamera();
    const Transform* spot = cameraSpot.Get();
    if (camera != nullptr && spot != nullptr) {
      Transform* t = camera->GetTransform();
      _cameraPosition = t->Position();
      _cameraRotation = t->Rotation();
      t->SetPositionAndRotation(spot->Position(), spot->Rotation());
    }
  }
  if (UIController* ui = The::UI.Get())
    ui->BringHeaderInFrontOf(Headers::Currency, *GetTransform());
  if (UICurrencies* bar = The::Currency.Get())
    bar->ActivateCurrencies({UICurrencies::Types::Cash, UICurrencies::Types::Gems});
  SetBarScale(kBarScale);
}

void UIChestRoomBase::LeaveRoom() {
  if (!_inRoom) return;
  _inRoom = false;
  if (CinemaCameraController* rig = The::Camera.Get()) {
    // Needs the spot just as EnterRoom does, because without it no pose was saved to put back.
    if (Camera* camera = rig->GetPerspectiveCamera();
        camera != nullptr && cameraSpot.Get() != nullptr)
      camera->GetTransform()->SetPositionAndRotation(_cameraPosition, _cameraRotation);
    // Outside the spot check, since EnterRoom switches to the perspective camera even without a
    // spot.
    rig->ReleasePerspective(true);
  }
  if (GameObject* set = room.Get()) set->SetActive(false);
  SetBarScale(1);
  if (UICurrencies* bar = The::Currency.Get()) bar->ActivateCurrencies({});
}

Transform* UIChestRoomBase::TappedTransform(const Finger& finger) {
  const Camera* camera = PerspectiveCamera();
  if (camera == nullptr) return nullptr;
  RaycastHit hit;
  const uint32_t mask = ProjectSettings::GetMask({kCaseLayer});
  if (!Physics::Raycast(camera->ScreenPointToRay(finger.screenPosition), hit, kRayLength, mask))
    return nullptr;
  return hit.collider != nullptr ? hit.collider->GetTransform() : nullptr;
}

void UIChestRoomBase::ClearSpot(Transform* spot) {
  if (spot == nullptr) return;
  // Counts down so the remaining indices hold even if a destroyed child leaves the list at once.
  for (int i = spot->ChildCount() - 1; i >= 0; --i)
    Destroy(spot->GetChild(i)->GetGameObject());
}

void UIChestRoomBase::Bounce(Transform& suitcase) {
  Transform* cases = suitcase.Find("Cases");
  if (cases == nullptr) return;
  // Stops a bounce still running from an earlier tap, found by the target set below; otherwise two
  // tweens would write the same scale.
  Tweens::KillTarget(cases);
  cases->SetLocalScale(Vector3::one() * kBounceScale);
  TransformTweens::Scale(*cases, 1, kBounceSeconds).SetTarget(cases);
}

void UIChestRoomBase::PopIn(Transform& part, float delay) {
  // Read before zeroing, as it is the tween's end value; a part already shrunk would stay small.
  const Vector3 size = part.LocalScale();
  part.SetLocalScale(Vector3::zero());
  TransformTweens::Scale(part, size, kPopSeconds).SetEase(Ease::OutBack).SetDelay(delay);
}
