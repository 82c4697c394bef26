/*
 * Turns each enemy hit into a short flash and a rotation while enabled. The flash comes first and
 * needs only the image; the rotation also needs a camera, so without one the arrow flashes at its
 * last angle. A new hit overwrites both, so the arrow tells of the latest shooter.
 */
#include "player/hud/UIHitIndicator.h"

#include <cmath>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "math/Mathf.h"
#include "player/IWeaponOwner.h"
#include "player/Projectile.h"
#include "player/hud/ScreenOffset.h"
#include "tween/ColorTweens.h"
#include "tween/Tweens.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "world/Actor.h"

ENG_REGISTER(UIHitIndicator)

namespace {
constexpr float kFadeDelay = 0.2f;
constexpr float kFade = 0.3f;
}  // namespace

void UIHitIndicator::Awake() {
  _cam = eng::Camera::Main();
  if (const eng::RectTransform* rect = _rect.Get())
    _img = rect->GetComponentInChildren<eng::Image>(true);
  _position = ScreenCentre();
}

void UIHitIndicator::OnEnable() {
  hit_ = GameEvents::onPlayerHit.Subscribe(this, &UIHitIndicator::OnPlayerHit);
}

void UIHitIndicator::OnDisable() {
  hit_.Disconnect();
}

void UIHitIndicator::OnPlayerHit(Player*, const ProjectileHitData& data) {
  const auto* enemy = dynamic_cast<const Actor*>(data.source);
  if (enemy == nullptr || !enemy->IsEnemy()) return;
  if (eng::Image* arrow = _img.Get()) {
    // A quick second hit restarts the flash: white for 0.2, then 0.3 of fading.
    eng::Tweens::KillTarget(arrow);
    arrow->SetColor(eng::Color::white());
    eng::ColorTweens::Fade(*arrow, 0, kFade).SetDelay(kFadeDelay);
  }
  if (!_cam) _cam = eng::Camera::Main();
  const eng::Camera* cam = _cam.Get();
  eng::RectTransform* rect = _rect.Get();
  if (cam == nullptr || rect == nullptr) return;
  // From the shooter's side of the screen toward its centre.
  const eng::Vector2 d = ScreenOffset(*cam, enemy->GetTransform()->Position(), _position);
  // The arrow points down at rest, hence the negated offset and the -90: a shooter straight below
  // gives 90 - 90 = 0, one straight above -90 - 90 = -180.
  const float angle = std::atan2(-d.y, -d.x) * eng::Mathf::kRad2Deg - 90;
  rect->GetTransform()->SetLocalEulerAngles(eng::Vector3(0, 0, angle));
}
