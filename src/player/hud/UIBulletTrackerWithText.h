#pragma once

#include "engine/Ref.h"
#include "player/hud/UIBulletTracker.h"
#include "ui/Image.h"
#include "ui/TextGraphic.h"

// The magazine as a count ("x10") over a bar of the bullets left.
class UIBulletTrackerWithText : public UIBulletTracker {
  ENG_OBJECT(UIBulletTrackerWithText, UIBulletTracker)

 public:
  eng::Ref<eng::TextGraphic> text;
  eng::Ref<eng::Image> fill;

  void UpdateBullets() override;
  void Initialize() override;

  static void Reflect(eng::TypeBuilder<UIBulletTrackerWithText>& t) {
    t.Field("text", &UIBulletTrackerWithText::text).Field("fill", &UIBulletTrackerWithText::fill);
  }
};
