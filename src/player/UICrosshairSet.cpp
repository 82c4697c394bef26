/*
 * Builds the crosshairs of one gun and then shows, animates and hides them. The same objects are
 * held twice: the vector serves the calls that go through all crosshairs, the map finds the one
 * for a view, so both must change together. Crosshairs can be destroyed while the set still refers
 * to them, which is why the loops over the vector outside the rebuild test each entry first.
 */
#include "player/UICrosshairSet.h"

#include <vector>

#include "core/The.h"
#include "core/util/TransformExtensions.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "player/CrosshairEffect.h"
#include "player/Gun.h"
#include "player/GunData.h"

UICrosshairSet::FireIcon UICrosshairSet::UpdateCrosshairs(Gun* gun) {
  eng::Transform* parent = _parent.Get();
  // Switched off now rather than at the end of the frame: an old first-person crosshair going
  // later would turn the hands camera off under a new one shown in the same frame.
  if (parent != nullptr) TransformExtensions::DestroyAllChildrenImmediate(parent);
  // Emptied ahead of the checks below, so an early return leaves no entry of the previous gun
  // behind.
  crosshairMap.clear();
  crosshairs.clear();
  const GunData* data = gun != nullptr ? gun->GetData() : nullptr;
  if (data == nullptr || parent == nullptr) {
    eng::Log::Warning("Crosshairs: no {} to build them for", parent == nullptr ? "parent" : "gun");
    return FireIcon::Unchanged;
  }
  // The order counts: it puts the first-person crosshair first in the vector and decides which one
  // is the later when both claim a view.
  for (const eng::AssetRef<eng::Template>* templ : {&data->firstPerson, &data->thirdPerson}) {
    const eng::Template* made = templ->Get();
    UICrosshair* crosshair = nullptr;
    if (made != nullptr) crosshair = eng::Instantiate(*made, parent)->GetComponent<UICrosshair>();
    if (crosshair == nullptr) {
      eng::Log::Warning("Crosshairs: {} has no crosshair in {}", data->weaponName, templ->Path());
      continue;
    }
    // The key is the crosshair's own type, not the template's slot, so both templates can land on
    // one view. For a new view the map creates an empty entry, and there is no earlier crosshair
    // to remove.
    eng::Ref<UICrosshair>& entry = crosshairMap[crosshair->type];
    if (UICrosshair* earlier = entry.Get()) {
      // Both would show in that view while only one aims: the later one stays.
      eng::Log::Warning("Crosshairs: {} has two crosshairs for view {}; the later one stays",
                        data->weaponName, static_cast<int>(crosshair->type));
      // Has to run while entry still refers to the earlier crosshair, since that is the value it
      // looks for in the vector.
      std::erase(crosshairs, entry);
      // Destroy frees the object only at the end of the frame; this takes it off the screen now.
      earlier->GetGameObject()->SetActive(false);
      eng::Destroy(earlier->GetGameObject());
    }
    entry = crosshair;
    crosshairs.emplace_back(crosshair);
  }
  // Done after both templates are settled, so a crosshair dropped as a duplicate is never given
  // the gun.
  for (const eng::Ref<UICrosshair>& crosshair : crosshairs)
    crosshair->SetGun(gun);
  // The third-person view is live until the first zoom update says otherwise.
  UpdateCrosshair(Cameras::ThirdPerson);
  return FireIconFor(*data);
}

void UICrosshairSet::UpdateCrosshair(Cameras camType) {
  for (const eng::Ref<UICrosshair>& crosshair : crosshairs)
    if (crosshair) crosshair->GetGameObject()->SetActive(crosshair->type == camType);
}

UICrosshair* UICrosshairSet::GetCrosshair() const {
  const CinemaCameraController* rig = The::Camera.Get();
  return rig != nullptr ? GetCrosshair(rig->GetCurrentCamType()) : nullptr;
}

UICrosshair* UICrosshairSet::GetCrosshair(Cameras camType) const {
  const auto found = crosshairMap.find(camType);
  // A view whose crosshair has been destroyed is still found in the map, but its entry then gives
  // null too.
  return found != crosshairMap.end() ? found->second.Get() : nullptr;
}

void UICrosshairSet::PlayShootEffect() {
  for (const eng::Ref<UICrosshair>& crosshair : crosshairs)
    if (CrosshairEffect* effect = crosshair ? crosshair->effect.Get() : nullptr) effect->OnShoot();
}

void UICrosshairSet::GameUpdate(float delta) {
  // Hidden crosshairs are advanced as well, so the spread is up to date when the view switches to
  // them.
  for (const eng::Ref<UICrosshair>& crosshair : crosshairs)
    if (CrosshairEffect* effect = crosshair ? crosshair->effect.Get() : nullptr)
      effect->GameUpdate(delta);
}

void UICrosshairSet::HideAll() {
  for (const eng::Ref<UICrosshair>& crosshair : crosshairs)
    if (crosshair) crosshair->Hide();
}

UICrosshairSet::FireIcon UICrosshairSet::FireIconFor(const GunData& data) {
  // Category Assault is tested first and wins whatever the type; a bazooka gets the explosive icon
  // by its type even when its category is not Explosive.
  if (data.category == Gun::Category::Assault) return FireIcon::Auto;
  if (data.category == Gun::Category::Explosive || data.type == Gun::Type::Bazooka)
    return FireIcon::Explosive;
  return FireIcon::Unchanged;
}
