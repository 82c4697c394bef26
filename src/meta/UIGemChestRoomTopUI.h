#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/UIChestRoomNewGun.h"

// The gem chest room's part of the top canvas, active while the room is: its gun-assembled popup.
class UIGemChestRoomTopUI : public eng::Behaviour {
  ENG_OBJECT(UIGemChestRoomTopUI, eng::Behaviour)

 public:
  eng::Ref<UIChestRoomNewGun> newGunUI;

  static void Reflect(eng::TypeBuilder<UIGemChestRoomTopUI>& t) {
    t.Field("newGunUI", &UIGemChestRoomTopUI::newGunUI);
  }
};
