#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Template.h"
#include "math/Vector2.h"
#include "meta/SkinsData.h"
#include "player/Gun.h"

// What a kind of gun is: its names, family, model, aim, shake, crosshairs, skins and the
// attachments it comes with. Read-only while the game runs.
class GunData : public eng::Asset {
  ENG_OBJECT(GunData, eng::Asset)

 public:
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
};
