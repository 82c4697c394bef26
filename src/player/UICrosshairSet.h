#pragma once

#include <map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "player/CinemaCameraController.h"
#include "player/UICrosshair.h"

class Gun;
class GunData;

// The crosshairs of the player's gun, one per kind of view (the first-person one first, then the
// third-person one), made from the gun data's templates under the gameplay panel's "Crosshairs"
// transform. The panel owns the set and forwards the weapon changes, zoom updates, shots, frames
// and the level's end to it; the controls aim through GetCrosshair.
class UICrosshairSet {
 public:
  // The fire button's picture for a gun: the automatic one, the explosive one, or as it is.
  enum class FireIcon { Unchanged, Auto, Explosive };

  UICrosshairSet() = default;
  explicit UICrosshairSet(eng::Transform* parent) : _parent(parent) {}
  // Where the crosshairs are made; everything under it belongs to the set.
  void SetParent(eng::Transform* parent) { _parent = parent; }

  // Rebuilds the set for the gun: the old crosshairs (and their hands) are switched off at once
  // and freed at the end of the frame; the gun data's two templates are made and set to the gun,
  // and the third-person one shows until the first zoom update. Of two templates for one view
  // the later one stays (logged). No gun, data or parent leaves the set empty. Answers the fire
  // button's picture for the gun.
  FireIcon UpdateCrosshairs(Gun* gun);
  // Shows exactly the crosshairs of the view.
  void UpdateCrosshair(Cameras camType);
  // The crosshair of the live view (The::Camera's); null without a camera rig or a crosshair for
  // that view.
  UICrosshair* GetCrosshair() const;
  UICrosshair* GetCrosshair(Cameras camType) const;
  // A shot left: every crosshair's spread widens, the hidden one's too.
  void PlayShootEffect();
  // Each frame the panel is active: every crosshair's spread moves and closes.
  void GameUpdate(float delta);
  // The level ended.
  void HideAll();

  // First-person first; entries read as empty once destroyed.
  const std::vector<eng::Ref<UICrosshair>>& Crosshairs() const { return crosshairs; }

  // Assault guns fire automatically; explosive guns and the bazooka show the launcher's icon.
  static FireIcon FireIconFor(const GunData& data);

 private:
  eng::Ref<eng::Transform> _parent;
  std::vector<eng::Ref<UICrosshair>> crosshairs;
  std::map<Cameras, eng::Ref<UICrosshair>> crosshairMap;
};
