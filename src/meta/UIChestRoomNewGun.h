#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "player/Gun.h"
#include "ui/Text.h"

// The gun-assembled popup of both chest rooms, on the top canvas: the gun just unlocked turns on
// its spot under its name until the player closes it.
class UIChestRoomNewGun : public eng::Behaviour {
  ENG_OBJECT(UIChestRoomNewGun, eng::Behaviour)

 public:
  eng::Ref<eng::Text> weaponName;
  eng::Ref<eng::Transform> weaponSpot;

  // Opens the popup on `gun`; `onClose` runs once when it closes.
  void Display(Gun::Type gun, std::function<void()> onClose);
  // The close button.
  void Exit();
  // The popup's appear animation: the assembled sound.
  void Init();
  bool IsOpen() const;

  static void Reflect(eng::TypeBuilder<UIChestRoomNewGun>& t) {
    t.Field("weaponName", &UIChestRoomNewGun::weaponName)
        .Field("weaponSpot", &UIChestRoomNewGun::weaponSpot)
        .Method("Exit", &UIChestRoomNewGun::Exit)
        .Method("Init", &UIChestRoomNewGun::Init);
  }

 private:
  std::function<void()> _onClose;
};
