/*
 * Gives crosshairs their common behaviour: it turns the aiming point into pixels, passes the gun
 * and its shots on to the attached parts, and offers derived crosshairs helpers to follow world
 * points and cast rays from the view centre. Each attached part is checked before use, so a
 * crosshair lacking one just skips that step. SetGun and OnShoot both reach the hands through the
 * shoot handler.
 */
#include "player/UICrosshair.h"

#include "camera/Camera.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/util/Utilities.h"
#include "engine/Screen.h"
#include "meta/AttachmentsData.h"
#include "meta/Upgrade.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "player/FirstPersonHands.h"
#include "player/GunData.h"
#include "player/ILockable.h"

ENG_REGISTER(UICrosshair)

eng::Vector2 UICrosshair::GetScreenPos() const {
  const eng::Transform* center = crossHairCenter.Get();
  if (center == nullptr)
    return {static_cast<float>(eng::Screen::Width()) * 0.5f,
            static_cast<float>(eng::Screen::Height()) * 0.5f};
  const eng::Vector3 p = center->Position();
  if (const eng::Camera* ui = The::UICamera.Get()) return eng::Vector2(ui->WorldToScreenPoint(p));
  return {p.x, p.y};
}

void UICrosshair::SetGun(Gun* gun) {
  if (UIBulletTracker* tracker = _tracker.Get()) tracker->SetGunToTrack(gun);
  eng::Image* picture = scope.Get();
  const GameResources* resources = The::Resources.Get();
  if (gun != nullptr && picture != nullptr && resources != nullptr) {
    const std::string id =
        Var::GetAttachmentIdFromUpgrade(gun->GunType(), Upgrade::Type::ZoomInSpeed);
    const AttachmentsData::Data* attachment = id.empty() ? nullptr : resources->GetAttachment(id);
    // The sprite is only replaced, never cleared: without an attachment or a picture for it, the
    // scope keeps the one it shows.
    if (attachment != nullptr && attachment->crosshairUpgrade.Get() != nullptr)
      picture->SetSprite(attachment->crosshairUpgrade.Get());
  }
  if (FirstPersonHands* hands = Hands()) hands->SetGun(gun);
  currentGun = gun;
}

void UICrosshair::OnShoot() {
  if (FirstPersonHands* hands = Hands()) hands->PlayShoot();
}

FirstPersonHands* UICrosshair::Hands() const {
  const UICrosshairShootHandler* handler = shootHandler.Get();
  return handler != nullptr ? handler->Hands() : nullptr;
}

void UICrosshair::Hide() {
  if (eng::GameObject* hidden = objectsToHide.Get()) hidden->SetActive(false);
}

eng::Vector3 UICrosshair::CanvasPoint(const eng::Vector3& world, float maxLength) const {
  const eng::Camera* main = eng::Camera::Main();
  const eng::Camera* ui = The::UICamera.Get();
  if (main == nullptr || ui == nullptr) return world;
  eng::Vector3 p = Utilities::WorldToWorld(*main, *ui, world);
  if (maxLength > 0) {
    // Clamped as one vector, so the direction from the origin is kept: with a maxLength of 5, (6,
    // 8) becomes (3, 4).
    const eng::Vector2 flat = eng::Vector2::ClampMagnitude({p.x, p.y}, maxLength);
    p.x = flat.x;
    p.y = flat.y;
  }
  const eng::Transform* parent = GetTransform()->Parent();
  // The converted depth is dropped so the crosshair stays in its parent's plane however far away
  // the target is. An object without a parent uses its own z.
  p.z = (parent != nullptr ? parent : GetTransform())->Position().z;
  return p;
}

void UICrosshair::MoveToward(eng::Transform& moved, const eng::Vector3& to, float fraction) {
  // Starts from the current position on each call, so repeated calls ease in: a fraction of 0.25
  // leaves 0.75 of the gap, then 0.5625.
  moved.SetPosition(eng::Vector3::Lerp(moved.Position(), to, fraction));
}

bool UICrosshair::CentreRay(const eng::Camera& cam, uint32_t mask, eng::RaycastHit& hit) {
  // Viewport coordinates run from 0 to 1, so this is the middle at any resolution.
  return eng::Physics::Raycast(cam.ViewportPointToRay({0.5f, 0.5f}), hit, kCentreReach, mask);
}

ILockable* UICrosshair::LockableOf(const eng::RaycastHit& hit) {
  const eng::Collider* collider = hit.collider;
  return collider != nullptr ? collider->GetGameObject()->GetComponentInParent<ILockable>()
                             : nullptr;
}
