#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "tween/Tween.h"
#include "ui/Image.h"

namespace eng {
class Camera;
class CanvasGroup;
class Transform;
}  // namespace eng

class Health;

// The bar over an enemy or a boss, on the world canvas: hidden until the first damage, then
// showing the health left, faced to the camera a unit above its target; it fades out on death.
// It stops following a target that is destroyed, and hides.
class UIHealthBarDisplay : public eng::Behaviour {
  ENG_OBJECT(UIHealthBarDisplay, eng::Behaviour)

 public:
  eng::Ref<eng::Image> _fill;

  // By the spot that made the actor. The bar becomes the health's one damage listener (replacing
  // any other) and shows it full. `health` must live as long as `objectToTrack`.
  void FollowHealth(eng::Transform* objectToTrack, Health* health);
  // The health's new value: the bar shows, or fades out once the health is gone.
  void OnDamaged(int currentHealth);

  // Until its death fade, or until its person is gone.
  bool IsActive() const { return _active; }
  eng::Transform* Target() const { return _track.Get(); }

  static void Reflect(eng::TypeBuilder<UIHealthBarDisplay>& t) {
    t.Field("_fill", &UIHealthBarDisplay::_fill);
  }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Health* _health = nullptr;
  eng::Ref<eng::Transform> _track;
  bool _following = false;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Camera> _cam;
  bool _active = true;
  eng::Tween _fillTween;
};
