// What the store stand-in keeps for the player (<data>/store/state.json), as the game meets it at
// start: the purchases it holds are delivered to the purchaser, which grants only what its
// receipt proves. Whatever the file holds, a purchase made afterwards is granted in full, and the
// next start grants nothing more: every held purchase is granted once or refused for good.

#include "FuzzSupport.h"
#include "core/Var.h"
#include "engine/Engine.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"
#include "monetization/PurchasesController.h"
#include "services/AppStore.h"

namespace {

// One process: the saved game, the products; the store comes up at once and delivers what it
// holds.
void StartGame(const eng::EngineConfig& config) {
  eng::Engine::Init(config);
  fuzz::Quiet();
  eng::AppStoreSettings settings;
  settings.initialize.seconds = 0;
  settings.purchase.seconds = 0;
  eng::AppStore::SetSettings(settings);
  // Without the resource registry: purchases need none, and loading its guns would take most of
  // the time of an input.
  Var::LoadGame();
  PurchasesController::Setup();
  eng::Engine::RunFrames(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::EngineConfig config;
  config.contentFolder = SNIPER_CONTENT_DIR;
  config.dataFolder = fuzz::Scratch() / "data";
  std::filesystem::remove_all(config.dataFolder);
  fuzz::WriteFile(config.dataFolder / "store" / "state.json", fuzz::Text(data, size));

  StartGame(config);
  if (!Var::save || !Purchaser::IsInitialized()) fuzz::Broken("the store did not come up");
  const int gems = Var::save->gems;
  bool answered = false;
  Purchaser::Instance()->BuyProduct(Purchases::GEMS_1, [&answered](bool ok) { answered = ok; });
  eng::Engine::RunFrames(2);
  if (!answered || Var::save->gems != gems + 250)
    fuzz::Broken("a purchase after the held ones was not granted in full");
  const int cash = Var::save->cash;
  const int granted = Var::save->gems;
  eng::Engine::Shutdown();

  StartGame(config);
  if (!Var::save || Var::save->gems != granted || Var::save->cash != cash)
    fuzz::Broken("a held purchase was granted again at the next start");
  eng::Engine::Shutdown();
  return 0;
}
