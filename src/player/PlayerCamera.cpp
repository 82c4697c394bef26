/*
 * Gives a camera spot its holder and settings on demand. Both the settings and the editor preview
 * go through GetCameraHolder, which builds the object tree when the lookup by path fails, so
 * neither needs a set-up call first. GetConfig computes the settings once from the tree and the
 * tunable fields and then shares them by pointer.
 */
#include "player/PlayerCamera.h"

#include "camera/VirtualCamera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "player/SphericalCamera.h"

ENG_REGISTER(PlayerCamera)

namespace {

constexpr const char* kTree = "Cam";
constexpr const char* kHolder = "Cam/Extra/Offset";
constexpr const char* kPivot = "Cam/Extra";

}  // namespace

const std::shared_ptr<CameraConfig>& PlayerCamera::GetConfig() {
  if (!_camConfig) {
    _camConfig = std::make_shared<CameraConfig>();
    CreateConfig();
  }
  return _camConfig;
}

eng::Transform* PlayerCamera::GetCameraHolder() {
  eng::Transform* holder = GetTransform()->Find(kHolder);
  if (holder == nullptr) {
    CreateCameraTree();
    holder = GetTransform()->Find(kHolder);
  }
  return holder;
}

void PlayerCamera::CreateCameraTree() {
  eng::GameObject* cam = eng::GameObject::Create(kTree, GetTransform());
  eng::GameObject* extra = eng::GameObject::Create("Extra", cam->GetTransform());
  extra->GetTransform()->SetLocalPosition({0, 0.15f, 0});
  eng::GameObject* offset = eng::GameObject::Create("Offset", extra->GetTransform());
  offset->GetTransform()->SetLocalPosition({0, 0.85f, -2});
}

void PlayerCamera::ReacreateTree() {
  if (eng::Transform* old = GetTransform()->Find(kTree)) {
    // Out of the spot at once, so the new tree is the one found by name.
    old->SetParent(nullptr);
    eng::Destroy(old->GetGameObject());
  }
  CreateCameraTree();
}

void PlayerCamera::CreateConfig() {
  if (!_camConfig) _camConfig = std::make_shared<CameraConfig>();
  CameraConfig& config = *_camConfig;
  // Fetched before the pivot below: this call builds a missing tree, without which that lookup
  // would have nothing to find.
  eng::Transform* holder = GetCameraHolder();
  config.lockTarget = holder;
  config.offset = holder->LocalPosition();
  const eng::Transform* pivot = GetTransform()->Find(kPivot);
  // Wraps the angle into a signed one, so a pivot at 350 counts as -10; with a panFov of 30 the
  // pitch then runs from -25 to 5.
  const float pitch = eng::Mathf::DeltaAngle(0, pivot->LocalEulerAngles().x);
  const float halfYaw = panFov * aspectRatio / 2;
  config.min = {-halfYaw, pitch - panFov / 2};
  config.max = {halfYaw, pitch + panFov / 2};
  config.fov = zoom.y;
  config.minMaxZooms = zoom;
}

void PlayerCamera::DisplayCamera() {
  SphericalCamera* spherical = eng::GameObject::FindObjectOfType<SphericalCamera>();
  // A spherical camera without a VirtualCamera ends in the same error as none at all.
  eng::VirtualCamera* vcam =
      spherical != nullptr ? spherical->GetComponent<eng::VirtualCamera>() : nullptr;
  if (vcam == nullptr) {
    eng::Log::Error("No spherical cam found add prefab to scene");
    return;
  }
  vcam->SetFollow(GetCameraHolder());
  vcam->SetPriority(12);
}
