#pragma once

#include "core/ui/UIPanel.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "world/ShootingMode.h"

// The notice of a new weapon category (UI::NewTypeUnlocked), a step of the lobby's pre-level
// popups at the first automatic or explosive level: the category's icon and name and a gun of
// it. Initialising it marks the category as announced (written with the next save), so closing
// it at once still counts.
class UINewCategoryUnlocked : public UIPanel {
  ENG_OBJECT(UINewCategoryUnlocked, UIPanel)

 public:
  eng::AssetRef<eng::Sprite> automatic;
  eng::AssetRef<eng::Sprite> explosive;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> text;
  eng::Ref<eng::Transform> weaponSpot;

  // For the level's shooting mode; a mode of neither category changes nothing.
  UINewCategoryUnlocked* Init(ShootingMode mode);

  static void Reflect(eng::TypeBuilder<UINewCategoryUnlocked>& t) {
    t.Field("automatic", &UINewCategoryUnlocked::automatic)
        .Field("explosive", &UINewCategoryUnlocked::explosive)
        .Field("icon", &UINewCategoryUnlocked::icon)
        .Field("text", &UINewCategoryUnlocked::text)
        .Field("weaponSpot", &UINewCategoryUnlocked::weaponSpot);
  }
};
