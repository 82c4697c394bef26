#pragma once

#include <string_view>

#include "player/FirstPersonHands.h"

// The machine gun's hands: each shot also runs the copy's belt, which shows the rounds left.
class LMGHands : public FirstPersonHands {
  ENG_OBJECT(LMGHands, FirstPersonHands)

 public:
  static constexpr std::string_view kShooting = "Shooting";
  static constexpr std::string_view kBullets = "Bullets";

  void SetGun(Gun* gun) override;
  void PlayShoot() override;

 private:
  eng::Ref<eng::Animator> _gunAnimator;
};
