/*
 * Builds lookup tables from the asset lists when the registry object awakes, and answers the
 * game's queries from them. Awake lets the first instance win, publishes it with its sound
 * registry and then fills the maps, so the lookups by type find nothing before it has run. Unknown
 * keys give null, except for actors and bosses, which fall back to a random entry; attachments and
 * distinct accessories are read straight from their assets. The quality choice and the debug
 * snapshots stand apart from these tables and work on the loaded save and the remote
 * configuration.
 */
#include "core/GameResources.h"

#include <algorithm>
#include <iterator>

#include "core/The.h"
#include "core/Var.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "monetization/TelvKit.h"
#include "services/Device.h"
#include "services/QualitySettings.h"
#include "services/SystemInfo.h"

ENG_REGISTER(GameResources);

namespace {

bool DebugEnabled() {
  return TelvKit::gameConfig().debug_enabled == 1;
}

// Remote and saved numbers may name a level the project does not define.
void SetQualityLevel(int level) {
  // With three levels, a request for 7 becomes 2 and one for -1 becomes 0. At least one level must
  // exist, since std::clamp needs a lower bound that does not exceed the upper one.
  eng::QualitySettings::SetQualityLevel(std::clamp(level, 0, eng::QualitySettings::Count() - 1));
}

// The entry of `key`, or a uniformly random entry of the map when it has none.
template <class K, class V>
V* EntryOrRandom(const std::map<K, V*>& map, K key) {
  if (map.empty()) return nullptr;
  if (auto it = map.find(key); it != map.end()) return it->second;
  auto pick = map.begin();
  // The offset must stay below the size: advancing by the full size would land on end(), which
  // cannot be dereferenced.
  std::advance(pick, eng::Random::Range(0, static_cast<int>(map.size())));
  return pick->second;
}

template <class T, class K>
void MapByType(const std::vector<eng::AssetRef<T>>& list, std::map<K, T*>& map) {
  map.clear();
  for (const eng::AssetRef<T>& ref : list) {
    // References that yield no asset are skipped, so the map holds no null and a found key always
    // gives a real entry.
    if (T* data = ref.Get()) map[data->type] = data;
  }
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  // The pointer leads into the list itself, so it is good only until that list is changed or
  // rebuilt.
  return &list[static_cast<size_t>(index)];
}

}  // namespace

void GameResources::Awake() {
  // A later copy leaves before it publishes itself or fills a map, so The::Resources and
  // The::UISounds keep pointing to the first registry's objects.
  if (GameResources* first = The::Resources.Get(); first != nullptr && first != this) {
    eng::Destroy(GetGameObject());
    return;
  }
  eng::SceneManager::DontDestroyOnLoad(GetGameObject());
  The::Resources = this;
  The::UISounds = UiSounds.Get();

  // Characters: a later entry of the same type replaces an earlier one.
  MapByType(outfits, outfitsMap_);
  MapByType(enemies, actorsMap_);
  MapByType(bosses, bossMap_);

  accessoryMap_.clear();
  for (const eng::AssetRef<AccessoriesData>* slot :
       {&headAccessories, &bodyAccessories, &handAccessories}) {
    // The key is the bone named in the data, not the field it came from; if two assets name the
    // same bone, the later in head, body, hand order wins.
    if (const AccessoriesData* data = slot->Get()) accessoryMap_[data->bone] = data->accessories;
  }

  // Gun types are unique; a second data of a type is a content error, and the first one stays
  // so every other gun is still registered.
  gunsMap_.clear();
  for (const eng::AssetRef<GunData>& ref : guns) {
    GunData* data = ref.Get();
    if (data == nullptr) continue;
    // emplace leaves an existing entry untouched and reports false, so the lookup in the message
    // below still finds the first data.
    if (!gunsMap_.emplace(data->type, data).second) {
      eng::Log::Error("Gun data \"{}\" repeats the gun type {} of \"{}\"; it is left out",
                      data->Path(), static_cast<int>(data->type), gunsMap_[data->type]->Path());
    }
  }

  if (DebugEnabled()) {
    Var::LoadData<SaveList>(kSaveListKey, [this](bool ok, std::optional<SaveList> list) {
      if (ok) saves = std::move(*list);
    });
  }
}

GunData* GameResources::GetGunData(Gun::Type type) const {
  auto it = gunsMap_.find(type);
  return it == gunsMap_.end() ? nullptr : it->second;
}

eng::Template* GameResources::GetGun(Gun::Type type) const {
  const GunData* data = GetGunData(type);
  return data == nullptr ? nullptr : data->gun.Get();
}

std::vector<GunData*> GameResources::GetGunsFromCategory(Gun::Category category) const {
  std::vector<GunData*> found;
  // Walks the list rather than gunsMap_, which is sorted by type and would lose the content order.
  for (const eng::AssetRef<GunData>& ref : guns) {
    GunData* data = ref.Get();
    // Only the registered data of each type: a repeated type is not a gun of the game.
    if (data != nullptr && data->category == category && GetGunData(data->type) == data)
      found.push_back(data);
  }
  return found;
}

const AttachmentsData::Data* GameResources::GetAttachment(std::string_view id) const {
  const AttachmentsData* catalogue = attachmentsData.Get();
  if (catalogue == nullptr) return nullptr;
  auto it = std::find_if(catalogue->data.begin(), catalogue->data.end(),
                         [id](const AttachmentsData::Data& d) { return d.id == id; });
  return it == catalogue->data.end() ? nullptr : &*it;
}

const AttachmentsData::Data* GameResources::GetAttachment(Gun::Type gun, Upgrade::Type type) const {
  const AttachmentsData* catalogue = attachmentsData.Get();
  if (catalogue == nullptr) return nullptr;
  auto it = std::find_if(catalogue->data.begin(), catalogue->data.end(),
                         [gun, type](const AttachmentsData::Data& d) {
                           return d.supportedGun == gun && d.upgrade.type == type;
                         });
  return it == catalogue->data.end() ? nullptr : &*it;
}

OutfitCharacterData* GameResources::GetOutfit(Outfits type) const {
  auto it = outfitsMap_.find(type);
  return it == outfitsMap_.end() ? nullptr : it->second;
}

// An unregistered type is drawn afresh on each call, so two lookups of it may return different
// characters.
ActorCharacterData* GameResources::GetActor(Actors type) const {
  return EntryOrRandom(actorsMap_, type);
}

BossCharacterData* GameResources::GetBoss(Bosses type) const {
  return EntryOrRandom(bossMap_, type);
}

const AccessoriesData::Data* GameResources::GetAccessory(Character::Accessories slot,
                                                         int index) const {
  auto it = accessoryMap_.find(slot);
  return it == accessoryMap_.end() ? nullptr : At(it->second, index);
}

const DistinctAccessoriesData::Data* GameResources::GetDistinct(int index) const {
  const DistinctAccessoriesData* data = distinctAccessories.Get();
  return data == nullptr ? nullptr : At(data->accessories, index);
}

void GameResources::SetupQualitySettings() {
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  // The remote number counts from one so that 0 can mean "not forced": 1 selects level 0 and 2
  // selects level 1.
  if (config.force_quality_setting > 0) {
    SetQualityLevel(config.force_quality_setting - 1);
    return;
  }
  if (!Var::save) return;
  SettingsSave& settings = Var::save->settings;
  if (settings.quality_setting_checked) {
    SetQualityLevel(settings.quality_enabled ? 1 : 0);
    return;
  }
  // Marked before the checks below, so a run that stops at them also counts as decided: later runs
  // with this save follow quality_enabled and skip the device test.
  settings.quality_setting_checked = true;
  if (config.dynamic_quality != 1 || eng::Device::IsEditor()) return;
  const int level = GetQualitySettingsIndexForDevice();
  eng::Log::Info("Setting quality level: {}", level);
  SetQualityLevel(level);
  // Stored so that the saved branch above picks the same level next time.
  settings.quality_enabled = level == 1;
}

int GameResources::GetQualitySettingsIndexForDevice() {
  using eng::SystemInfo;
  const bool capable = SystemInfo::GraphicsMemorySize() >= 768 &&
                       SystemInfo::SystemMemorySize() >= 2048 &&
                       SystemInfo::ProcessorFrequency() >= 1600 && SystemInfo::ProcessorCount() > 3;
  // With a single quality level the cap is 0, so even a capable device gets level 0.
  return std::min(capable ? 1 : 0, eng::QualitySettings::Count() - 1);
}

void GameResources::SaveSnapshot() {
  if (!DebugEnabled() || !Var::save) return;
  saves.Set(Var::save->level, *Var::save);
  Var::SaveRecord(saves, kSaveListKey);
  // If the read back fails, the list in memory stays as it was set above.
  Var::LoadData<SaveList>(kSaveListKey, [this](bool ok, std::optional<SaveList> list) {
    if (ok) saves = std::move(*list);
  });
}
