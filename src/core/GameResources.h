#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "core/audio/Sounds.h"
#include "core/save/SaveData.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/SerializableMap.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "meta/AttachmentsData.h"
#include "meta/IconMap.h"
#include "player/AccessoriesData.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "world/ActorCharacterData.h"
#include "world/ActorDesign.h"
#include "world/BossCharacterData.h"
#include "world/Character.h"
#include "world/DistinctAccessoriesData.h"
#include "world/LevelsData.h"
#include "world/OutfitCharacterData.h"
#include "world/OutfitDesign.h"
#include "world/WorldInfo.h"

// The registry of the game's assets and data tables, on one object that survives scene loads
// (The::Resources). The first registry of the process wins: a later scene's copy destroys itself
// as it is created. It also decides the graphics quality once per process and keeps the debug
// save list.
//
// Lookups take values that may come from saves and remote text, so they answer none (null) for
// what is not registered instead of failing.
class GameResources : public eng::Behaviour {
  ENG_OBJECT(GameResources, eng::Behaviour)

 public:
  // The picture of each world on the world progress bar.
  using SpriteMap = eng::SerializableMap<WorldInfo::Type, eng::AssetRef<eng::Sprite>>;
  // A copy of the save per won level, stored as JSON under kSaveListKey.
  using SaveList = eng::SerializableMap<int, SaveData>;

  static constexpr const char* kSaveListKey = "save_list";

  eng::AssetRef<eng::Template> blood;
  eng::AssetRef<eng::Template> character;
  eng::AssetRef<eng::Template> bullet;
  eng::AssetRef<eng::Template> exitEffect;
  eng::AssetRef<eng::Template> sfxCatcher;
  eng::AssetRef<eng::Template> healthbar;
  // The flying reward icons.
  eng::AssetRef<eng::Template> cashPrefab;
  eng::AssetRef<eng::Template> keyPrefab;
  eng::AssetRef<eng::Template> gemPrefab;
  eng::AssetRef<eng::Template> phonePrefab;
  eng::AssetRef<eng::Template> glassShatter;
  eng::AssetRef<eng::Template> defaultExplosion;
  // Placed on enemy spots when the cooldowns allow.
  eng::AssetRef<eng::Template> keyAccessory;
  eng::AssetRef<eng::Template> phoneAccessory;
  eng::AssetRef<eng::Template> drone;
  eng::AssetRef<eng::Template> bulletHole;
  // The sound registry, published as The::UISounds.
  eng::AssetRef<Sounds> UiSounds;
  IconMap upgradeIcons;
  eng::AssetRef<LevelsData> levels;
  eng::AssetRef<AccessoriesData> headAccessories;
  eng::AssetRef<AccessoriesData> bodyAccessories;
  eng::AssetRef<AccessoriesData> handAccessories;
  eng::AssetRef<DistinctAccessoriesData> distinctAccessories;
  std::vector<eng::AssetRef<OutfitCharacterData>> outfits;
  std::vector<eng::AssetRef<ActorCharacterData>> enemies;
  std::vector<eng::AssetRef<BossCharacterData>> bosses;
  // Every gun of the game, in a fixed order (the order records are added to a new arsenal).
  std::vector<eng::AssetRef<GunData>> guns;
  eng::AssetRef<AttachmentsData> attachmentsData;
  SpriteMap spriteMap;
  OutfitDesign defaultOutfit;
  ActorDesign defaultActor;

  // The debug save list; filled only while the remote "debug_enabled" is 1.
  SaveList saves;

  // The registered data of the type; null when none is registered.
  GunData* GetGunData(Gun::Type type) const;
  // The gun template of that data; null when the type or its template is missing.
  eng::Template* GetGun(Gun::Type type) const;
  // A new list of the registered guns of the category, in the order of `guns`.
  std::vector<GunData*> GetGunsFromCategory(Gun::Category category) const;
  // The first catalogue entry with the id (exact comparison); null when there is none.
  const AttachmentsData::Data* GetAttachment(std::string_view id) const;
  // The first catalogue entry for that gun and stat; null when there is none.
  const AttachmentsData::Data* GetAttachment(Gun::Type gun, Upgrade::Type type) const;
  // The entry, or null.
  OutfitCharacterData* GetOutfit(Outfits type) const;
  // The entry, or a uniformly random registered one when absent (Actors::Random included); null
  // only when none is registered.
  ActorCharacterData* GetActor(Actors type) const;
  BossCharacterData* GetBoss(Bosses type) const;
  // Entry `index` of the slot's accessory list; null when out of range or the slot has none.
  const AccessoriesData::Data* GetAccessory(Character::Accessories slot, int index) const;
  // Entry `index` of the distinct accessories; null when out of range.
  const DistinctAccessoriesData::Data* GetDistinct(int index) const;

  // The quality decision, run once per process by the first Var::LoadGame: a forced remote level
  // (clamped to the levels that exist), else the saved choice, else the device test once. The
  // settings it marks reach storage with the next save write; without a save only a forced level
  // applies.
  void SetupQualitySettings();
  // 1 for a device with at least 768 MB of graphics memory, 2048 MB of memory, 1600 MHz and more
  // than three cores, else 0; never above the highest quality level that exists.
  static int GetQualitySettingsIndexForDevice();

  // The debug snapshot, called on every win before the level advances; only while the remote
  // "debug_enabled" is 1. The save is stored under its level number (replacing an older copy),
  // the list written under kSaveListKey and read back, so each entry is frozen.
  void SaveSnapshot();

  static void Reflect(eng::TypeBuilder<GameResources>& t) {
    t.Field("blood", &GameResources::blood)
        .Field("character", &GameResources::character)
        .Field("bullet", &GameResources::bullet)
        .Field("exitEffect", &GameResources::exitEffect)
        .Field("sfxCatcher", &GameResources::sfxCatcher)
        .Field("healthbar", &GameResources::healthbar)
        .Field("cashPrefab", &GameResources::cashPrefab)
        .Field("keyPrefab", &GameResources::keyPrefab)
        .Field("gemPrefab", &GameResources::gemPrefab)
        .Field("phonePrefab", &GameResources::phonePrefab)
        .Field("glassShatter", &GameResources::glassShatter)
        .Field("defaultExplosion", &GameResources::defaultExplosion)
        .Field("keyAccessory", &GameResources::keyAccessory)
        .Field("phoneAccessory", &GameResources::phoneAccessory)
        .Field("drone", &GameResources::drone)
        .Field("bulletHole", &GameResources::bulletHole)
        .Field("UiSounds", &GameResources::UiSounds)
        .Field("upgradeIcons", &GameResources::upgradeIcons)
        .Field("levels", &GameResources::levels)
        .Field("headAccessories", &GameResources::headAccessories)
        .Field("bodyAccessories", &GameResources::bodyAccessories)
        .Field("handAccessories", &GameResources::handAccessories)
        .Field("distinctAccessories", &GameResources::distinctAccessories)
        .Field("outfits", &GameResources::outfits)
        .Field("enemies", &GameResources::enemies)
        .Field("bosses", &GameResources::bosses)
        .Field("guns", &GameResources::guns)
        .Field("attachmentsData", &GameResources::attachmentsData)
        .Field("spriteMap", &GameResources::spriteMap)
        .Field("defaultOutfit", &GameResources::defaultOutfit)
        .Field("defaultActor", &GameResources::defaultActor);
  }

 protected:
  void Awake() override;

 private:
  std::map<Outfits, OutfitCharacterData*> outfitsMap_;
  std::map<Actors, ActorCharacterData*> actorsMap_;
  std::map<Bosses, BossCharacterData*> bossMap_;
  std::map<Character::Accessories, std::vector<AccessoriesData::Data>> accessoryMap_;
  std::map<Gun::Type, GunData*> gunsMap_;
};
