#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "tween/Tween.h"
#include "ui/Image.h"

// The root of a gun's part outline in the chest rooms (content "Guns/<the gun's uiName>"): the
// children of `outline` are the part images, one per part in part-index order, shown as the parts
// are collected; `image` is a picture of the whole gun that fills as epic parts come in.
class UIWeaponToUnlock : public eng::Behaviour {
  ENG_OBJECT(UIWeaponToUnlock, eng::Behaviour)

 public:
  eng::Ref<eng::Transform> outline;
  eng::Ref<eng::Image> image;

  // Parts of the gun: the outline's children; 0 without an outline.
  int PartCount() const;
  // The image of the part; null for an index outside the outline or a child without one.
  eng::Image* PartImage(int index) const;
  eng::Transform* Part(int index) const;
  // Tweens the fill picture to `value` over `time` of game time (at once for a time of about 0);
  // nothing without one.
  void Progress(float value, float time);

  static void Reflect(eng::TypeBuilder<UIWeaponToUnlock>& t) {
    t.Field("outline", &UIWeaponToUnlock::outline).Field("image", &UIWeaponToUnlock::image);
  }

 private:
  eng::Tween _fill;
};
