#pragma once

#include <string>
#include <utility>
#include <vector>

#include "audio/AudioMixer.h"
#include "core/audio/SoundEffect.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "tween/Sequence.h"
#include "tween/Tween.h"

// The sound registry (The::UISounds): the game's named sound effects and the audio mixer with its
// presets, which muffle, duck and mute groups of sounds as screens open and close, and the short
// music dip of shots and explosions. A slot may be empty; callers skip an empty one.
//
// Mixer parameters the presets drive: "cutoff", "highCutoff" and "voicesCutoff" (filter cut-offs
// in Hz) and "musicVol", "vehiclesVol" and "gemLoopVol" (group volumes in dB: -80 silent, 0 the
// authored level). Each change is a tween from the parameter's current value on the tween
// library's default timing; the mixer keeps what the last preset set.
class Sounds : public eng::Asset {
  ENG_OBJECT(Sounds, eng::Asset)

 public:
  static constexpr const char* kCutoff = "cutoff";
  static constexpr const char* kHighCutoff = "highCutoff";
  static constexpr const char* kVoicesCutoff = "voicesCutoff";
  static constexpr const char* kMusicVol = "musicVol";
  static constexpr const char* kVehiclesVol = "vehiclesVol";
  static constexpr const char* kGemLoopVol = "gemLoopVol";

  eng::AssetRef<eng::AudioMixer> mixer;

  // The player and reloading.
  eng::AssetRef<SoundEffect> playerHurt, reloadStart, reloadComplete, reloadTick;
  // Deaths and hits of people.
  eng::AssetRef<SoundEffect> enemyKilled, enemyKilledHeadshot, explosionTonalAddon, enemyBloodSplat,
      wrongKill, enemyBossKilled, narratorHeadshot;
  // Vehicles.
  eng::AssetRef<SoundEffect> heliKilled, carDoorOpen, carDoorClose, carStopSqueak,
      vehicleExplosionAddon, vehicleExplosionByBullet;
  // Projectiles, hit effects and props.
  eng::AssetRef<SoundEffect> projectileFlyby, projectileRicochet, projectileGlassBreak,
      projectileGlassBreakHeli, projectileBreakIceBlock, triangleSplit, trianglePreSplit;
  // Crosshairs: the railgun's snap, the tracker's lock and the triangle launcher's lock-on.
  eng::AssetRef<SoundEffect> railGunSnapLoop, railGunSnap, railGunUnsnap, sportSnap, triangleLock,
      triangleFill;
  // The gameplay screen and the game flow.
  eng::AssetRef<SoundEffect> newCategoryUnlocked, noAdsPopup, bossRibbonAppear, objectives,
      gameover;
  // The level-completed and skin screens.
  eng::AssetRef<SoundEffect> complete, countMoneys, countSkinProgress, newSkinPopup,
      skinUnlockCheckmark;
  // The currency fly-in.
  eng::AssetRef<SoundEffect> spawnCash, countCashOnCounter, keyAquire, keyCount, GemAquire,
      GemCount, phoneSpawn, phoneCount;
  // The shop and the settings.
  eng::AssetRef<SoundEffect> shopOpen, shopClose, SettingsOpen, SettingsClose, clickSensitivityDown,
      clickSensitivityUp;
  // Upgrades.
  eng::AssetRef<SoundEffect> onUpgrade, equipAttachment, upgradeOpenScreen, upgradeCloseScreen,
      upgradeCounter;
  // The chest room.
  eng::AssetRef<SoundEffect> chestroomOpen, chestrewardCash, chestrewardGunPart, chestGunPartSnap,
      chestKeyRefill, caseShake, partFly, gunAssembled;
  // The gem chest room.
  eng::AssetRef<SoundEffect> gemChestroomOpen, gemChestroomClose, gemChestroomLoop, gemChestOpen,
      gemChestShake, gemRoomCount, rewardBase;
  // The inventory.
  eng::AssetRef<SoundEffect> inventoryShow, inventoryHide, inventorySkinChange, inventorySelect,
      inventorySwitchTab;
  // Carried by the registry; nothing plays them.
  eng::AssetRef<SoundEffect> shotDefault, shotSilenced, shellDrop, zoomIn, zoomOut,
      playerHurtBySniper, reloadRifle, projectileCarHit, gemRoomCountSpawn, carEngineLoop,
      carImpacts;

  // The registry's effect in that slot, when there is a registry and the slot is filled.
  static void Play(eng::AssetRef<SoundEffect> Sounds::*slot);
  // The registry's MuffleMusic and UnMuffleMusic, when there is a registry.
  static void Muffle(bool muffled);

  // A screen that covers the game opens, or the scope zooms in.
  void MuffleMusic();
  // Those close, the scope zooms out, or a level starts.
  void UnMuffleMusic();
  void muteVehicles();
  void unMuteVehicles();
  // The gem chest room opens and closes: the music goes, its own loop comes.
  void ChestroomMuffle();
  void ChestroomUnmuffle();
  // Ducks the music to dipInVol over dipInDuration, then brings it to dipOutVol over
  // dipOutDuration, as one in-sine sequence. A new dip kills a running one where it stands, so
  // rapid fire keeps the music ducked.
  void MuffleDip(float dipInVol, float dipOutVol, float dipInDuration, float dipOutDuration);

  // The running dip; inactive when none runs.
  const eng::Sequence& DipSequence() const { return dipSequence; }

  static void Reflect(eng::TypeBuilder<Sounds>& t) {
    t.Field("mixer", &Sounds::mixer)
        .Field("playerHurt", &Sounds::playerHurt)
        .Field("reloadStart", &Sounds::reloadStart)
        .Field("reloadComplete", &Sounds::reloadComplete)
        .Field("reloadTick", &Sounds::reloadTick)
        .Field("enemyKilled", &Sounds::enemyKilled)
        .Field("enemyKilledHeadshot", &Sounds::enemyKilledHeadshot)
        .Field("explosionTonalAddon", &Sounds::explosionTonalAddon)
        .Field("enemyBloodSplat", &Sounds::enemyBloodSplat)
        .Field("wrongKill", &Sounds::wrongKill)
        .Field("enemyBossKilled", &Sounds::enemyBossKilled)
        .Field("narratorHeadshot", &Sounds::narratorHeadshot)
        .Field("heliKilled", &Sounds::heliKilled)
        .Field("carDoorOpen", &Sounds::carDoorOpen)
        .Field("carDoorClose", &Sounds::carDoorClose)
        .Field("carStopSqueak", &Sounds::carStopSqueak)
        .Field("vehicleExplosionAddon", &Sounds::vehicleExplosionAddon)
        .Field("vehicleExplosionByBullet", &Sounds::vehicleExplosionByBullet)
        .Field("projectileFlyby", &Sounds::projectileFlyby)
        .Field("projectileRicochet", &Sounds::projectileRicochet)
        .Field("projectileGlassBreak", &Sounds::projectileGlassBreak)
        .Field("projectileGlassBreakHeli", &Sounds::projectileGlassBreakHeli)
        .Field("projectileBreakIceBlock", &Sounds::projectileBreakIceBlock)
        .Field("triangleSplit", &Sounds::triangleSplit)
        .Field("trianglePreSplit", &Sounds::trianglePreSplit)
        .Field("railGunSnapLoop", &Sounds::railGunSnapLoop)
        .Field("railGunSnap", &Sounds::railGunSnap)
        .Field("railGunUnsnap", &Sounds::railGunUnsnap)
        .Field("sportSnap", &Sounds::sportSnap)
        .Field("triangleLock", &Sounds::triangleLock)
        .Field("triangleFill", &Sounds::triangleFill)
        .Field("newCategoryUnlocked", &Sounds::newCategoryUnlocked)
        .Field("noAdsPopup", &Sounds::noAdsPopup)
        .Field("bossRibbonAppear", &Sounds::bossRibbonAppear)
        .Field("objectives", &Sounds::objectives)
        .Field("gameover", &Sounds::gameover)
        .Field("complete", &Sounds::complete)
        .Field("countMoneys", &Sounds::countMoneys)
        .Field("countSkinProgress", &Sounds::countSkinProgress)
        .Field("newSkinPopup", &Sounds::newSkinPopup)
        .Field("skinUnlockCheckmark", &Sounds::skinUnlockCheckmark)
        .Field("spawnCash", &Sounds::spawnCash)
        .Field("countCashOnCounter", &Sounds::countCashOnCounter)
        .Field("keyAquire", &Sounds::keyAquire)
        .Field("keyCount", &Sounds::keyCount)
        .Field("GemAquire", &Sounds::GemAquire)
        .Field("GemCount", &Sounds::GemCount)
        .Field("phoneSpawn", &Sounds::phoneSpawn)
        .Field("phoneCount", &Sounds::phoneCount)
        .Field("shopOpen", &Sounds::shopOpen)
        .Field("shopClose", &Sounds::shopClose)
        .Field("SettingsOpen", &Sounds::SettingsOpen)
        .Field("SettingsClose", &Sounds::SettingsClose)
        .Field("clickSensitivityDown", &Sounds::clickSensitivityDown)
        .Field("clickSensitivityUp", &Sounds::clickSensitivityUp)
        .Field("onUpgrade", &Sounds::onUpgrade)
        .Field("equipAttachment", &Sounds::equipAttachment)
        .Field("upgradeOpenScreen", &Sounds::upgradeOpenScreen)
        .Field("upgradeCloseScreen", &Sounds::upgradeCloseScreen)
        .Field("upgradeCounter", &Sounds::upgradeCounter)
        .Field("chestroomOpen", &Sounds::chestroomOpen)
        .Field("chestrewardCash", &Sounds::chestrewardCash)
        .Field("chestrewardGunPart", &Sounds::chestrewardGunPart)
        .Field("chestGunPartSnap", &Sounds::chestGunPartSnap)
        .Field("chestKeyRefill", &Sounds::chestKeyRefill)
        .Field("caseShake", &Sounds::caseShake)
        .Field("partFly", &Sounds::partFly)
        .Field("gunAssembled", &Sounds::gunAssembled)
        .Field("gemChestroomOpen", &Sounds::gemChestroomOpen)
        .Field("gemChestroomClose", &Sounds::gemChestroomClose)
        .Field("gemChestroomLoop", &Sounds::gemChestroomLoop)
        .Field("gemChestOpen", &Sounds::gemChestOpen)
        .Field("gemChestShake", &Sounds::gemChestShake)
        .Field("gemRoomCount", &Sounds::gemRoomCount)
        .Field("rewardBase", &Sounds::rewardBase)
        .Field("inventoryShow", &Sounds::inventoryShow)
        .Field("inventoryHide", &Sounds::inventoryHide)
        .Field("inventorySkinChange", &Sounds::inventorySkinChange)
        .Field("inventorySelect", &Sounds::inventorySelect)
        .Field("inventorySwitchTab", &Sounds::inventorySwitchTab)
        .Field("shotDefault", &Sounds::shotDefault)
        .Field("shotSilenced", &Sounds::shotSilenced)
        .Field("shellDrop", &Sounds::shellDrop)
        .Field("zoomIn", &Sounds::zoomIn)
        .Field("zoomOut", &Sounds::zoomOut)
        .Field("playerHurtBySniper", &Sounds::playerHurtBySniper)
        .Field("reloadRifle", &Sounds::reloadRifle)
        .Field("projectileCarHit", &Sounds::projectileCarHit)
        .Field("gemRoomCountSpawn", &Sounds::gemRoomCountSpawn)
        .Field("carEngineLoop", &Sounds::carEngineLoop)
        .Field("carImpacts", &Sounds::carImpacts);
  }

 private:
  // A parameter tween of a preset replaces the one still running on that parameter, so when
  // presets overlap the last one called wins.
  void TweenParameter(const char* name, float to, float duration);

  eng::Sequence dipSequence;
  std::vector<std::pair<std::string, eng::Tween>> parameterTweens_;
};
