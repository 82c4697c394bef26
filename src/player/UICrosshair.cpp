#include "player/UICrosshair.h"

#include "camera/Camera.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "engine/Screen.h"
#include "meta/AttachmentsData.h"
#include "meta/Upgrade.h"
#include "player/FirstPersonHands.h"
#include "player/GunData.h"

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
