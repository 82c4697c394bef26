/*
 * A hit, a blast or a direct call to Break ends in one payout. Break latches _broken, starts the
 * drone cooldown in the save, lets the parent drone play its hit, and hands over to Reward for the
 * icons and the gems. Start and Break raise the created and destroyed events as a pair, the second
 * while the box still exists, so listeners get a live pointer.
 */
#include "world/GemBox.h"

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/ui/FlyingCurrency.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "monetization/TelvKit.h"
#include "world/Drone.h"

ENG_REGISTER(GemBox);

namespace {

// The gem flock (FlyingCurrency::Spawn).
constexpr int kMaxIcons = 100;
constexpr float kIconDepth = 1;
constexpr float kIconsDelay = 0.5f;
constexpr float kIconScale = 1;
constexpr float kIconSpread = 2;
constexpr float kIconPopScale = 1.5f;

}  // namespace

void GemBox::Start() {
  GameEvents::onTrackableCreated.Raise(this);
}

void GemBox::OnHit(const ProjectileHitData& data) {
  // Checked before the base call too, so that a second shot does not replay the breakable's
  // effect.
  if (_broken) return;
  BreakableObject::OnHit(data);
  Break();
}

void GemBox::OnExplosion(const ExplosionData&) {
  Break();
}

void GemBox::Break() {
  if (_broken) return;
  _broken = true;
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  if (Var::save) Var::save->cooldowns.drone_cooldown = config.drone_after_shot_cooldown;
  if (Drone* drone = GetComponentInParent<Drone>(true)) drone->PlayHit();
  Var::SaveGame();
  Reward();
  eng::Log::Info("Gem box broken: {} gems, the next drone in {} levels",
                 config.drone_gems_box_reward, config.drone_after_shot_cooldown);
  GameEvents::onTrackableDestroyed.Raise(this);
  eng::Destroy(GetGameObject());
}

void GemBox::Reward() {
  if (_rewarded) return;
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  eng::Camera* ui = The::UICamera.Get();
  eng::Vector3 from = GetTransform()->Position();
  // The icons are drawn by the interface camera, so the box's place is carried over from the main
  // camera's view. Without either camera the world position is used unchanged.
  if (const eng::Camera* main = eng::Camera::Main(); main != nullptr && ui != nullptr)
    from = Utilities::WorldToWorld(*main, *ui, from);
  from.z = 0;
  // The number of icons and the number of gems paid are separate settings and may differ.
  FlyingCurrency::Spawn(UICurrencies::Types::Gems, config.drone_gems_box_reward_visual, from, ui,
                        nullptr, kMaxIcons, kIconDepth, kIconsDelay, kIconScale, "UI", kIconSpread,
                        kIconPopScale);
  if (Var::save) Var::save->AddGems(config.drone_gems_box_reward);
  _rewarded = true;
}
