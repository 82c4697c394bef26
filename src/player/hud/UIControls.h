#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "ui/Image.h"
#include "world/ShootingMode.h"

enum class Focus : int32_t;

// The on-screen controls overlay: the fire, hidden fire and cancel buttons by the focus, the reload
// ring, and the side-scroll arrows that light while a drag turns the view. Pictures only.
class UIControls : public eng::Behaviour {
  ENG_OBJECT(UIControls, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> fireButton;
  eng::Ref<eng::GameObject> hiddenFire;
  eng::Ref<eng::GameObject> cancel;
  // The ring; its parent object is the reload indicator.
  eng::Ref<eng::Image> reload;
  eng::Ref<eng::Image> left;
  eng::Ref<eng::Image> right;

  // By the controls, at level set-up and on every focus change.
  void UpdateUI(Focus focus, bool canShoot, ShootingMode mode);
  // By the controls every frame once the game has begun: with no finger the arrows fade out.
  void GameUpdate(float delta, int fingerCount);
  // The reload's progress, 0..1: the ring shows it below 0.99 in the third-person view.
  void UpdateReload(float progress);
  // A drag to the left (amount < 0) lights the left arrow, to the right the right one; none
  // fades both.
  void SideScrolling(float amount, eng::Vector2 delta);

  eng::Image* FireImage() const { return fireImg.Get(); }

  static void Reflect(eng::TypeBuilder<UIControls>& t) {
    t.Field("fireButton", &UIControls::fireButton)
        .Field("hiddenFire", &UIControls::hiddenFire)
        .Field("cancel", &UIControls::cancel)
        .Field("reload", &UIControls::reload)
        .Field("left", &UIControls::left)
        .Field("right", &UIControls::right);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowReload(bool show);

  eng::Ref<eng::Image> fireImg;
  eng::ScopedConnection reloading_;
  eng::ScopedConnection scrolling_;
};
