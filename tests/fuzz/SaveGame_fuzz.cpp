// The saved game text under "save_game", read by the lenient reader and written back. What the
// game writes must read back whole and unchanged.

#include "FuzzSupport.h"
#include "core/save/SaveData.h"
#include "engine/LogCapture.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ResetRegistry::ResetAll();
  fuzz::Quiet();
  // No folder: the store lives in memory.
  eng::Prefs::SetString(SaveData::kPrefsKey, std::string(fuzz::Text(data, size)));

  SaveData first = SaveData::Load();
  first.AddCash(1);
  first.NextLevel();
  first.Save();

  eng::LogCapture capture;
  const SaveData second = SaveData::Load();
  if (capture.Count(eng::LogLevel::Error) != 0) fuzz::Broken("a written save does not read back");
  second.Save();
  if (SaveData::Load() != second) fuzz::Broken("a save changed on a round trip");
  return 0;
}
