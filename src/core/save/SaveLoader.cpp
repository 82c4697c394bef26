#include "core/save/SaveLoader.h"

#include <optional>
#include <utility>

#include "core/save/RecordStore.h"
#include "debug/DebugSaveFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "player/GunData.h"

namespace {

std::optional<SaveData> LoadDebugSaveFile(const DebugSaveFile& file) {
  if (eng::Prefs::GetInt(file.Name(), 0) != 0) return std::nullopt;
  eng::Prefs::SetInt(file.Name(), 1);
  std::optional<SaveData> loaded;
  RecordStore::ParseJson<SaveData>(file.text, [&](bool ok, std::optional<SaveData> value) {
    if (ok) {
      loaded = std::move(value);
    } else {
      eng::Log::Error("Couldn't load file");
    }
  });
  return loaded;
}

}  // namespace

SaveData SaveLoader::Load(const DebugSaveFile* debugFile) {
  // A debug file that cannot be read must not leave the game without a save: the stored one (or
  // a new one) is played instead, and the file is not tried again.
  if (debugFile != nullptr) {
    if (std::optional<SaveData> loaded = LoadDebugSaveFile(*debugFile)) return std::move(*loaded);
  }
  return SaveData::Load();
}

void SaveLoader::AddDefaults(SaveData& save, const std::vector<eng::AssetRef<GunData>>& guns) {
  for (const eng::AssetRef<GunData>& gun : guns) {
    if (const GunData* data = gun.Get()) save.arsenal.CheckGun(*data);
  }
  save.ConvertOldUserData();
}
