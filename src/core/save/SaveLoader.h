#pragma once

#include <vector>

#include "core/save/SaveData.h"
#include "engine/AssetRef.h"

class DebugSaveFile;
class GunData;

// The first load of the process's saved game, before play begins.
class SaveLoader {
 public:
  // The save to continue. A debug save file (null for none) is used once per installation: its
  // marker preference, named after the file, is set before it is read, and a text that cannot be
  // read logs "Couldn't load file" and falls through. Otherwise the stored save (SaveData::Load:
  // a new one when there is none or it cannot be read).
  static SaveData Load(const DebugSaveFile* debugFile);
  // What a loaded save must hold before play: a locked record for every gun of `guns` that has
  // none, in list order; then an old save's conversion, which writes the save.
  static void AddDefaults(SaveData& save, const std::vector<eng::AssetRef<GunData>>& guns);
};
