// The preferences file as the player's device holds it: read, salvaged when damaged, written
// back. A second read of what was written must find nothing wrong.

#include "FuzzSupport.h"
#include "engine/LogCapture.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path folder = fuzz::Scratch() / "data";
  std::filesystem::remove_all(folder);
  fuzz::WriteFile(folder / "prefs.json", fuzz::Text(data, size));
  eng::ResetRegistry::ResetAll();
  fuzz::Quiet();

  eng::Prefs::Open(folder);
  const std::string save = eng::Prefs::GetString("save_game");
  const int coins = eng::Prefs::GetInt("coins", -1);
  eng::Prefs::SetFloat("volume", 0.5f);
  if (!eng::Prefs::Save()) fuzz::Broken("a save after reading failed");
  eng::Prefs::Close();

  eng::LogCapture capture;
  eng::Prefs::Open(folder);
  if (capture.Count(eng::LogLevel::Error) != 0 || capture.Count(eng::LogLevel::Warning) != 0)
    fuzz::Broken("what the store wrote does not read back cleanly");
  if (eng::Prefs::GetString("save_game") != save || eng::Prefs::GetInt("coins", -1) != coins)
    fuzz::Broken("a value changed on its way through the file");
  eng::Prefs::Reset();
  return 0;
}
