#pragma once

#include "engine/Ref.h"
#include "player/hud/UIBulletTracker.h"
#include "ui/Image.h"
#include "ui/TextGraphic.h"

// The charge of a laser gun: the bullets left as a percentage ("62.5%") and a bar.
class LaserBulletTracker : public UIBulletTracker {
  ENG_OBJECT(LaserBulletTracker, UIBulletTracker)

 public:
  eng::Ref<eng::TextGraphic> text;
  eng::Ref<eng::Image> fill;
  // The last share shown, 0..1.
  float floatedValue = 0;

  void UpdateBullets() override;
  void Initialize() override;

  static void Reflect(eng::TypeBuilder<LaserBulletTracker>& t) {
    t.Field("text", &LaserBulletTracker::text).Field("fill", &LaserBulletTracker::fill);
  }
};
