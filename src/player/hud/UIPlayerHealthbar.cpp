/*
 * Shows the health of the player given to SetPlayer, read at that call and again at each hit, so
 * it must already be lowered when the event is raised; the event's own arguments are not used.
 */
#include "player/hud/UIPlayerHealthbar.h"

#include "core/GameEvents.h"
#include "core/ui/UISlicedProgress.h"
#include "engine/Transform.h"
#include "player/Player.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/Image.h"

ENG_REGISTER(UIPlayerHealthbar)

namespace {
constexpr float kSlide = 0.2f;
constexpr float kPunch = 0.1f;
constexpr float kPunchTime = 0.3f;
constexpr int kVibrato = 10;
constexpr float kElasticity = 1;
}  // namespace

void UIPlayerHealthbar::OnEnable() {
  hit_ = GameEvents::onPlayerHit.Subscribe(this, &UIPlayerHealthbar::OnPlayerHit);
}

void UIPlayerHealthbar::OnDisable() {
  hit_.Disconnect();
}

void UIPlayerHealthbar::SetPlayer(Player* player) {
  _player = player;
  UISlicedProgress* bar = lifebar.Get();
  // A null player leaves the bar as it was.
  if (player != nullptr && bar != nullptr) bar->SetFill(player->GetHealth().Percentage());
}

void UIPlayerHealthbar::OnPlayerHit(Player*, const ProjectileHitData&) {
  const Player* shown = _player.Get();
  if (UISlicedProgress* bar = lifebar.Get(); bar != nullptr && shown != nullptr) {
    bar->DOKill();
    bar->DOFill(shown->GetHealth().Percentage(), kSlide);
  }
  if (eng::Image* heart = _hearth.Get()) {
    eng::Transform* t = heart->GetTransform();
    // The running punch is completed, not just dropped, so the next one starts from the resting
    // scale and quick hits do not add up.
    eng::Tweens::KillTarget(t, true);
    eng::TransformTweens::PunchScale(*t, eng::Vector3(kPunch, kPunch, kPunch), kPunchTime, kVibrato,
                                     kElasticity);
  }
}
