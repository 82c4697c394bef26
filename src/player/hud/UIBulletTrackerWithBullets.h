#pragma once

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "player/hud/UIBulletTracker.h"

// The magazine as one picture per bullet: the full magazine shows, spent bullets dim.
class UIBulletTrackerWithBullets : public UIBulletTracker {
  ENG_OBJECT(UIBulletTrackerWithBullets, UIBulletTracker)

 public:
  // One child picture per bullet, more than any magazine holds.
  eng::Ref<eng::Transform> layout;

  void UpdateBullets() override;
  void Initialize() override;

  static void Reflect(eng::TypeBuilder<UIBulletTrackerWithBullets>& t) {
    t.Field("layout", &UIBulletTrackerWithBullets::layout);
  }
};
