#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Template.h"
#include "math/Vector2.h"
#include "meta/AttachmentsData.h"
#include "meta/SkinsData.h"
#include "meta/Upgrade.h"
#include "meta/UpgradeLimits.h"
#include "player/Gun.h"

// What a kind of gun is: its names, family, model, aim, shake, crosshairs, skins and the
// attachments it comes with. Read-only while the game runs.
//
// The interface scale. Every upgradable stat lives on a 0 to 1000 interface scale, the same in
// the game and the menus: a stat starts at its attachment's starting value moved onto the scale
// and rises by the attachment's increment per level. Damage and Ammo are their own interface
// values; the other stats run linearly from the limits table's `min` at 0 to its `max` at 1000
// (where a lower number is better, min > max). Interface values stay within 0 and 1000.
class GunData : public eng::Asset {
  ENG_OBJECT(GunData, eng::Asset)

 public:
  static constexpr int kScaleMax = 1000;
  std::string weaponName;
  Gun::Type type = Gun::Type::None;
  Gun::Category category = Gun::Category::Invalid;
  // The hands' hold: 1 pistol, 2 rifle.
  float weaponHoldAnimation = 1;
  eng::AssetRef<eng::Template> gun;
  // Burst jitter, in pixels of a 1125 x 2436 screen.
  eng::Vector2 inaccuracy;
  int bulletsPerShot = 1;
  // Scope field of view of the explosive guns.
  float zoomFov = 25;
  // Attachment ids a gun has fitted when the player first gets it.
  std::vector<std::string> initialSlots;
  eng::AssetRef<SkinsData> skins;
  // Camera shake of an explosive shot.
  float shakeAmp = 0;
  float shakeFreq = 0;
  float shakeTime = 0;
  // Crosshair templates of the first- and third-person views.
  eng::AssetRef<eng::Template> firstPerson;
  eng::AssetRef<eng::Template> thirdPerson;
  // The menus' name of the gun ("UI_Gun_AWP"), also the path of its model under "Guns/".
  std::string uiName;

  // The stat's interface value at attachment level `level`: the starting value on the scale plus
  // the first `level` increments (no more than the attachment has). A stat this gun has no
  // attachment for is 0, logged.
  int GetUpgradeUIValue(Upgrade::Type upgrade, int level) const;
  // Its real value: Translate of the interface value.
  float GetUpgradeValue(Upgrade::Type upgrade, int level) const;
  // What level `level` adds; 0 past the last level.
  int GetUpgradeIncrease(Upgrade::Type upgrade, int level) const;
  // The stat's starting real value: the `min` of the attachment this gun type uses for it; 0
  // without one.
  float GetInitial(Upgrade::Type upgrade) const;
  // That attachment's increments; an empty table without one.
  Upgrade GetUpgrade(Upgrade::Type upgrade) const;
  // The arsenal lets this gun take that attachment and its saved level is below its last.
  bool IsUpgradeAvailable(Upgrade::Type upgrade) const;

  // Interface value to real value, with the limits in force; 0 for a stat off the scale.
  static float Translate(Upgrade::Type upgrade, int value);
  // Real value to interface value with `limits` (floored); 0 for a stat off the scale.
  static int TranslateBack(Upgrade::Type upgrade, float value, const UpgradeLimits& limits);
  // The stats that run between their limits (ZoomInSpeed, Stability, RealoadSpeed, FireRate,
  // Silencer); Damage and Ammo are their own interface values.
  static bool IsScaled(Upgrade::Type upgrade);
  static bool IsPlain(Upgrade::Type upgrade);

  bool IsExplosive() const { return category == Gun::Category::Explosive; }

  // Editor commands: uiName from weaponName; a gun type must not be None; the hold choices.
  void GenerateUIName() { uiName = "UI_Gun_" + weaponName; }
  static bool Validate(Gun::Type t) { return t != Gun::Type::None; }
  static std::vector<std::pair<const char*, float>> HoldAnimations() {
    return {{"Pistol", 1.0f}, {"Rifle", 2.0f}};
  }

  static void Reflect(eng::TypeBuilder<GunData>& t) {
    t.Field("weaponName", &GunData::weaponName)
        .Field("type", &GunData::type)
        .Field("category", &GunData::category)
        .Field("weaponHoldAnimation", &GunData::weaponHoldAnimation)
        .Field("gun", &GunData::gun)
        .Field("inaccuracy", &GunData::inaccuracy)
        .Field("bulletsPerShot", &GunData::bulletsPerShot)
        .Field("zoomFov", &GunData::zoomFov)
        .Field("initialSlots", &GunData::initialSlots)
        .Field("skins", &GunData::skins)
        .Field("shakeAmp", &GunData::shakeAmp)
        .Field("shakeFreq", &GunData::shakeFreq)
        .Field("shakeTime", &GunData::shakeTime)
        .Field("firstPerson", &GunData::firstPerson)
        .Field("thirdPerson", &GunData::thirdPerson)
        .Field("uiName", &GunData::uiName);
  }

 private:
  // The catalogue entry of the attachment this gun type uses for the stat; null without one.
  const AttachmentsData::Data* Attachment(Upgrade::Type upgrade) const;
};
