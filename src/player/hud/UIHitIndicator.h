#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "ui/RectTransform.h"

namespace eng {
class Camera;
class Image;
}  // namespace eng

class Player;
struct ProjectileHitData;

// The arrow that flashes when an enemy's shot hits the player, turned to the shooter's side of
// the screen. Hits from anything but an enemy change nothing.
class UIHitIndicator : public eng::Behaviour {
  ENG_OBJECT(UIHitIndicator, eng::Behaviour)

 public:
  // The arrow: the first image under it flashes, and it turns so its local down axis points to
  // the shooter's side of the screen.
  eng::Ref<eng::RectTransform> _rect;

  static void Reflect(eng::TypeBuilder<UIHitIndicator>& t) {
    t.Field("_rect", &UIHitIndicator::_rect);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayerHit(Player* player, const ProjectileHitData& data);

  eng::Ref<eng::Camera> _cam;
  eng::Ref<eng::Image> _img;
  eng::Vector2 _position;
  eng::ScopedConnection hit_;
};
