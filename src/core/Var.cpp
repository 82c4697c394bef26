/*
 * Holds the process's one save and derives from it, together with the remote config, what the rest
 * of the game asks for. LoadGame has to run first: many functions here dereference the save
 * without a check. A won level goes through NextLevel, which moves the per-world counters and the
 * cooldowns before it advances the level number. The remaining functions are mostly lookups for
 * the world number, settings, guns, skins and store amounts; remote lists are parsed on each call,
 * and unusable text falls back or counts as nothing.
 */
#include "core/Var.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/save/SaveCounter.h"
#include "core/save/SaveLoader.h"
#include "core/util/Utilities.h"
#include "debug/Debugger.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "meta/EpicGunTable.h"
#include "meta/UIModelFit.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "services/Device.h"

namespace {

const bool kVarReset = (eng::ResetRegistry::Add(&Var::Reset), true);

constexpr int kWorldCount = 3;

// The debug save file the scene's debugger asks for; null when it asks for none.
const DebugSaveFile* DebugSaveFileToUse() {
  const Debugger* debugger = Debugger::Instance.Get();
  if (debugger == nullptr || !debugger->debugEnabled) return nullptr;
  return debugger->saveFile.Get();
}

// The whole numbers of a comma-separated remote list; pieces that are not numbers are left out.
std::vector<int> NumbersOf(std::string_view text) {
  // Each piece is parsed by itself, so a bad piece drops only itself: "3,x,7" gives 3 and 7. For
  // the last piece the comma position is clamped to the text's end, which moves the start past it
  // and ends the loop.
  std::vector<int> numbers;
  for (size_t from = 0; from <= text.size();) {
    const size_t comma = std::min(text.find(',', from), text.size());
    if (const std::optional<std::vector<int>> one =
            Utilities::Split(text.substr(from, comma - from), ','))
      numbers.push_back(one->front());
    from = comma + 1;
  }
  return numbers;
}

// The pack's entry of a comma-separated amount list; none when the list cannot serve it.
std::optional<int> PackAmount(const std::string& list, int slot) {
  const std::optional<std::vector<int>> amounts = Utilities::Split(list, ',');
  // Slots count from 1: slot 2 of "100,250,600" is 250. Slot 0 and slots past the end give none.
  if (!amounts || slot < 1 || static_cast<size_t>(slot) > amounts->size()) return std::nullopt;
  return (*amounts)[static_cast<size_t>(slot - 1)];
}

}  // namespace

void Var::LoadGame() {
  // The save is read once and then kept until Reset; later calls only run the world checks at the
  // end. The world tables are initialised before those checks, which read them.
  if (!save) {
    save = SaveLoader::Load(DebugSaveFileToUse());
    WorldInfo::Initialize();
    GameResources* resources = The::Resources.Get();
    if (resources == nullptr)
      eng::Log::Error("Missing resource registry: the guns and the quality are not set up");
    static const std::vector<eng::AssetRef<GunData>> kNoGuns;
    SaveLoader::AddDefaults(*save, resources != nullptr ? resources->guns : kNoGuns);
    if (resources != nullptr) resources->SetupQualitySettings();
  }
  // A negative index marks a world position not worked out yet, so it is derived from the level
  // number.
  if (save->world.current_world_index < 0) CalculateWorldFromLevel(kWorldCount);
  CheckWorldMax(kWorldCount);
}

void Var::SaveGame() {
  if (save) save->Save();
}

void Var::NextLevel(const World::LevelInfo& won) {
  WorldSave& world = save->world;
  Cooldowns& cooldowns = save->cooldowns;
  const TelvKitGameConfig& config = Config();
  // Taken before the level advances, so that the counter of the world the level was won in goes
  // up.
  const WorldInfo::Type type = GetWorldType();
  world.current_level_name.clear();
  switch (won.type) {
    case Level::Type::Explosive:
      SaveCounter::Add(world.explosive_index[type], 1);
      break;
    case Level::Type::Automatic:
      SaveCounter::Add(world.automatic_index[type], 1);
      break;
    case Level::Type::Boss:
      SaveCounter::Add(world.boss_index[type], 1);
      break;
    case Level::Type::Normal:
    default: {
      SaveCounter::Add(world.level_index[type], 1);
      // A negative value is left alone. From 2, normal wins give 1, then 0, and the third drops
      // below 0 and refills it from the config.
      if (cooldowns.new_level_cooldown >= 0) {
        --cooldowns.new_level_cooldown;
        if (cooldowns.new_level_cooldown < 0)
          cooldowns.new_level_cooldown = config.levels_new_level_cooldown;
      }
      const bool variationDue = save->level >= config.levels_sniper_variation_min_level;
      if (cooldowns.sniper_variation_cooldown > 0 && variationDue)
        --cooldowns.sniper_variation_cooldown;
      if (HasFlag(won.range, SniperShootingRange::Short) &&
          cooldowns.sniper_variation_cooldown < 0 && variationDue)
        cooldowns.sniper_variation_cooldown = config.levels_sniper_variation_cooldown;
      break;
    }
  }
  for (int* cooldown : {&cooldowns.no_ads_offer_cooldown, &cooldowns.key_spawn_cooldown,
                        &cooldowns.phone_cooldown}) {
    if (*cooldown > 0) --*cooldown;
  }
  // The refill and the step happen in the same win: with a skip cooldown of 3, a 0 becomes 3 and
  // is stored as 2. The level compared here is still the won one, because the advance comes last.
  if (config.drone_first_level < save->level && cooldowns.drone_cooldown == 0)
    cooldowns.drone_cooldown = config.drone_after_skip_cooldown;
  if (cooldowns.drone_cooldown > 0) --cooldowns.drone_cooldown;
  save->NextLevel();
}

bool Var::IsLevelPlayed(std::string_view name) {
  const auto& list = save->world.completed_levels;
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool Var::IsLevelPlayedInWorld(std::string_view name) {
  const auto& list = save->world.completed_levels_in_this_world;
  return std::find(list.begin(), list.end(), name) != list.end();
}

int Var::GetWorldIndex() {
  const WorldSave& world = save->world;
  if (world.max_worlds <= 0) return world.current_world;
  // World numbers start at 1 and the wrap at 0, hence the shift: with three worlds, 4 becomes 1.
  // Widening first keeps the subtraction from overflowing.
  return WorldInfo::Wrap(static_cast<int64_t>(world.current_world) - 1, world.max_worlds) + 1;
}

WorldInfo::Type Var::GetWorldType() {
  return static_cast<WorldInfo::Type>(GetWorldIndex());
}

void Var::CalculateWorldFromLevel(int count) {
  WorldSave& world = save->world;
  const int64_t level = save->level;
  int64_t a = 0;
  // Walks the worlds with a as the number of levels before the current one. With ten levels in
  // each, level 15 passes world 1, a becomes 10, and it lands in world 2 at index 4 with 4 levels
  // counted as played.
  for (int i = 1; i <= count; ++i) {
    const int length = static_cast<int>(WorldInfo::GetWorldStructure(i - 1).structure.size());
    const int64_t b = a + length;
    if (b >= level - 1) {
      world.current_world = i;
      world.current_world_index =
          static_cast<int>(std::clamp<int64_t>(level - a - 1, 0, length - 1));
      // A level number below 1 (a damaged save) has played nothing.
      SaveCounter::Add(world.level_index[GetWorldType()], std::max<int64_t>(level - a - 1, 0));
      return;
    }
    a = b;
  }
  world.ResetToMax(count);
}

int Var::CheckWorldMax(int max) {
  WorldSave& world = save->world;
  if (world.max_worlds < max) {
    // A player who had reached the old last world is handed to ResetToMax; one in an earlier world
    // stays, and only the limit rises. Going from 2 to 3, world 2 resets and world 1 stays.
    if (world.current_world >= world.max_worlds) {
      world.ResetToMax(max);
      return max;
    }
    world.max_worlds = max;
  }
  return world.current_world;
}

float Var::GetSensitivity() {
  const TelvKitGameConfig& config = Config();
  return config.controls_android_sensitivity +
         config.controls_sensitivity_settings_offset *
             static_cast<float>(save->settings.sensitivity_setting);
}

bool Var::GetMusicEnabled() {
  return save->settings.music_enabled && Config().settings_music_enabled == 1;
}

bool Var::GetSoundsEnabled() {
  return save->settings.sounds_enabled;
}

bool Var::IsAndroid() {
  return eng::Device::Platform() == eng::RuntimePlatform::Android;
}

bool Var::IsIos() {
  return eng::Device::Platform() == eng::RuntimePlatform::IPhonePlayer;
}

bool Var::IsMobile() {
  return IsAndroid() || IsIos();
}

Gun::Category Var::GetCategoryFromMode(ShootingMode mode) {
  switch (mode) {
    case ShootingMode::Automatic:
      return Gun::Category::Assault;
    case ShootingMode::Explosive:
      return Gun::Category::Explosive;
    default:
      return Gun::Category::Sniper;
  }
}

Gun::Type Var::GetDefaultFromCategory(Gun::Category category) {
  return Arsenal::DefaultGun(category);
}

const UpgradeLimits* Var::GetUpgradeLimit(Upgrade::Type type) {
  const auto& rows = upgradeMinMax.minMax;
  auto it = std::find_if(rows.begin(), rows.end(),
                         [type](const UpgradeLimits& row) { return row.upgrade == type; });
  // The pointer leads into the table itself, so it holds only as long as the rows are not changed.
  return it == rows.end() ? nullptr : &*it;
}

std::string Var::GetAttachmentIdFromUpgrade(Gun::Type gun, Upgrade::Type type) {
  const GameResources* resources = The::Resources.Get();
  const AttachmentsData* catalogue =
      resources == nullptr ? nullptr : resources->attachmentsData.Get();
  if (catalogue == nullptr) return {};
  std::vector<const std::string*> candidates;
  for (const AttachmentsData::Data& entry : catalogue->data) {
    if (entry.supportedGun == gun && entry.upgrade.type == type) candidates.push_back(&entry.id);
  }
  if (candidates.empty()) return {};
  // An attachment already fitted to the gun wins over catalogue order; without a save or a fitted
  // match the first candidate is returned.
  if (const GunSave* record = save ? save->arsenal.GetGunData(gun) : nullptr) {
    for (const std::string& fitted : record->attachments) {
      for (const std::string* candidate : candidates) {
        if (*candidate == fitted) return fitted;
      }
    }
  }
  return *candidates.front();
}

Gun::Type Var::GetNextUnlockableGun() {
  // The remote list's order decides: the first gun with a record that is still locked is returned,
  // and numbers without a record are passed over.
  for (const int number : NumbersOf(Config().chest_room_unlockables)) {
    const GunSave* record = save->arsenal.GetGunData(static_cast<Gun::Type>(number));
    if (record != nullptr && !record->unlocked) return record->type;
  }
  return Gun::Type::None;
}

SkinConfig Var::GetSkinConfig() {
  // The default stands when the remote text does not parse. The callback writes to this local, so
  // it has to run before ParseJson returns.
  SkinConfig config;
  ParseJson<SkinConfig>(Config().skins_config, [&](bool ok, std::optional<SkinConfig> value) {
    if (ok) config = std::move(*value);
  });
  config.RejectNegativeSkins();
  return config;
}

bool Var::HasSkinAvailable(Gun::Type gun, const std::vector<int>& skins) {
  const GunSave* record = save->arsenal.GetGunData(gun);
  if (record == nullptr) return false;
  return std::any_of(skins.begin(), skins.end(), [record](int skin) {
    return std::find(record->skins.begin(), record->skins.end(), skin) == record->skins.end();
  });
}

bool Var::CanShowEpicGunShop() {
  const std::optional<EpicGunTable> table = EpicGunTable::Read(Config().epic_chest_room_guns);
  return table && table->NextPrize(save->arsenal) != nullptr;
}

int Var::GetCurrencyAmount(std::string_view productId, std::string& key) {
  key.clear();
  const char last = productId.empty() ? '\0' : productId.back();
  if (productId.size() < 5 || last < '0' || last > '9') {
    eng::Log::Error("Store product \"{}\" names no pack", productId);
    return 0;
  }
  // The id ends in a four-letter currency and one digit: "pack.cash2" gives the key "cash" and
  // slot 2. The length check above keeps the start from going below 0. An unknown currency stays
  // in key although 0 is returned.
  key = std::string(productId.substr(productId.size() - 5, 4));
  const int slot = last - '0';
  const bool gems = key == "gems";
  if (!gems && key != "cash") {
    eng::Log::Error("Store product \"{}\" is neither a gem nor a cash pack", productId);
    return 0;
  }
  const TelvKitGameConfig builtin;
  const std::string& remote = gems ? Config().gems_purchase_values : Config().cash_purchase_values;
  if (const std::optional<int> amount = PackAmount(remote, slot)) return *amount;
  const std::string& fallback = gems ? builtin.gems_purchase_values : builtin.cash_purchase_values;
  // Reached when the remote list fails to parse or is too short for the slot; a default-built
  // config supplies the amounts.
  if (const std::optional<int> amount = PackAmount(fallback, slot)) {
    eng::Log::Warning(
        "The remote {} amounts \"{}\" have no pack {}; the built-in amount {} is used", key, remote,
        slot, *amount);
    return *amount;
  }
  eng::Log::Error("Store product \"{}\" has no {} pack {}", productId, key, slot);
  return 0;
}

void Var::ResizeGameObjectForUI(eng::GameObject* model, eng::Transform* scaleParent, float z,
                                float maxScale, float maxSizeX, float maxSizeY) {
  UIModelFit::Resize(model, scaleParent, z, maxScale, maxSizeX, maxSizeY);
}

void Var::Reset() {
  save.reset();
}
