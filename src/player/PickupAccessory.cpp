/*
 * Carries out what happens when a collectable accessory is dropped. OnDrop asks the subclass for
 * one Counting record and uses it for the cooldown, the flying icon and the saved count, so a new
 * kind of pick-up supplies data and no steps. Without a save the icon still flies, but nothing is
 * counted.
 */
#include "player/PickupAccessory.h"

#include "camera/Camera.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveCounter.h"
#include "core/ui/FlyingCurrency.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"

namespace {

constexpr float kDestroyDelay = 0.01f;
constexpr float kEffectSeconds = 1;
constexpr int kMaxIcons = 100;
constexpr float kIconDepth = 1;
constexpr float kIconsDelay = 1;
constexpr float kIconSpread = 1;
constexpr float kIconPopScale = 1.5f;

}  // namespace

void PickupAccessory::OnDrop() {
  Accessory::OnDrop();
  const Counting counting = Describe();
  // The record holds pointers to members, so the subclass chooses which field is written without
  // touching the save itself.
  if (Var::save) Var::save->cooldowns.*counting.cooldown = counting.cooldownLevels;
  FlyIcon(counting);
  if (Var::save) SaveCounter::AddCount((*Var::save).*counting.count, 1);
  eng::Destroy(GetGameObject(), kDestroyDelay);
}

void PickupAccessory::FlyIcon(const Counting& counting) const {
  eng::Camera* ui = The::UICamera.Get();
  eng::Vector3 from = GetTransform()->Position();
  if (const eng::Camera* main = eng::Camera::Main(); main != nullptr && ui != nullptr)
    from = Utilities::WorldToWorld(*main, *ui, from);
  from.z = 0;
  // The icon lands long after this object is gone: the landing keeps its own handle.
  const eng::AssetRef<eng::Template> effect = finalEffect;
  auto land = [effect](eng::Vector3 at) {
    eng::GameObject* shown =
        Utilities::CreateObject(effect.Get(), at, eng::Quaternion::identity(), "UI");
    if (shown != nullptr) eng::Destroy(shown, kEffectSeconds);
  };
  FlyingCurrency::Spawn(counting.currency, 1, from, ui, land, kMaxIcons, kIconDepth, kIconsDelay,
                        counting.iconScale, "UI", kIconSpread, kIconPopScale);
}
