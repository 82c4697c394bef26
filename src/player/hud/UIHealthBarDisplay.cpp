/*
 * Keeps a bar over one actor by two paths that share _health. Damage comes through the listener
 * that FollowHealth puts on the health, and sets the alpha and the fill. LateUpdate places the bar
 * each frame, shown or not, and lets go of a target that is gone. Before FollowHealth both paths
 * return at once.
 */
#include "player/hud/UIHealthBarDisplay.h"

#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tween/Tweens.h"
#include "tween/UITweens.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "world/Health.h"

ENG_REGISTER(UIHealthBarDisplay)

namespace {
constexpr float kDeathFade = 0.2f;
constexpr float kFillTime = 0.1f;
constexpr float kAbove = 1;
constexpr float kTowardCamera = 0.1f;
}  // namespace

void UIHealthBarDisplay::Awake() {
  _canvasGroup = GetComponent<eng::CanvasGroup>();
  if (_canvasGroup == nullptr) _canvasGroup = GetGameObject()->AddComponent<eng::CanvasGroup>();
  _canvasGroup->SetAlpha(0);
  _cam = eng::Camera::Main();
}

void UIHealthBarDisplay::FollowHealth(eng::Transform* objectToTrack, Health* health) {
  _track = objectToTrack;
  _following = objectToTrack != nullptr;
  _health = health;
  if (health != nullptr) {
    // The health outlives a bar destroyed with its canvas: the listener checks the bar is there.
    health->onDamaged = [bar = eng::Ref<UIHealthBarDisplay>(this), health](int value) {
      UIHealthBarDisplay* b = bar.Get();
      // The bar may have been given another health since; damage to the old one must not move it.
      if (b != nullptr && b->_health == health) b->OnDamaged(value);
    };
  }
  if (eng::Image* fill = _fill.Get()) fill->SetFillAmount(1);
}

void UIHealthBarDisplay::OnDamaged(int) {
  eng::CanvasGroup* group = _canvasGroup.Get();
  if (_health == nullptr || group == nullptr) return;
  if (!_health->IsAlive()) {
    // Further damage to the dead must not start the fade again.
    if (!_active) return;
    _active = false;
    eng::UITweens::Fade(*group, 0, kDeathFade).SetEase(eng::Ease::Linear);
    return;
  }
  group->SetAlpha(1);
  _fillTween.Kill();
  if (eng::Image* fill = _fill.Get())
    _fillTween = eng::UITweens::Fill(*fill, _health->Percentage(), kFillTime);
}

void UIHealthBarDisplay::LateUpdate() {
  if (!_following) return;
  const eng::Transform* target = _track.Get();
  if (target == nullptr) {
    // Its person is gone: a bar left standing where it was would mark nothing.
    _following = false;
    // The health may be gone along with the target, so this raw pointer must not be used again.
    _health = nullptr;
    _active = false;
    if (eng::CanvasGroup* group = _canvasGroup.Get()) {
      // A death fade still running would write over the alpha set next.
      eng::Tweens::KillTarget(group);
      group->SetAlpha(0);
    }
    return;
  }
  if (!_cam) _cam = eng::Camera::Main();
  eng::Transform* t = GetTransform();
  const eng::Vector3 above = target->Position() + eng::Vector3::up() * kAbove;
  // Placed and turned in one change: the bar's children hear of it once.
  if (const eng::Camera* cam = _cam.Get()) {
    t->SetPositionAndRotation(above, cam->GetTransform()->Rotation());
  } else {
    t->SetPosition(above);
  }
  // Turned like the camera, the bar comes 0.1 nearer the viewer by stepping back along its own
  // forward axis.
  t->SetPosition(t->Position() - t->Forward() * kTowardCamera);
}
