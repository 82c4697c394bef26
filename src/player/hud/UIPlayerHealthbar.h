#pragma once

#include "core/ui/UISlicedProgress.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "ui/Image.h"

class Player;
struct ProjectileHitData;

// The player's health on the screen: a bar that slides down with each hit and a heart that jumps.
// The gameplay screen hands it the level's player.
class UIPlayerHealthbar : public eng::Behaviour {
  ENG_OBJECT(UIPlayerHealthbar, eng::Behaviour)

 public:
  eng::Ref<UISlicedProgress> lifebar;
  eng::Ref<eng::Image> _hearth;

  // The bar shows the player's health at once.
  void SetPlayer(Player* player);

  static void Reflect(eng::TypeBuilder<UIPlayerHealthbar>& t) {
    t.Field("lifebar", &UIPlayerHealthbar::lifebar).Field("_hearth", &UIPlayerHealthbar::_hearth);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayerHit(Player* player, const ProjectileHitData& data);

  eng::Ref<Player> _player;
  eng::ScopedConnection hit_;
};
