#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Serializer.h"
#include "monetization/Purchaser.h"
#include "monetization/PurchasesController.h"
#include "services/AppStore.h"
#include "services/AppStoreSettings.h"

namespace test {

// The game with its saved game loaded and the store stand-in up: purchases are answered 0.1 s
// after they are asked for.
class PurchaseFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    store.initialize.seconds = 0;
    store.purchase.seconds = 0.1f;
    StartStore();
  }

  // The gameplay scene's start in a process: the registry, the save, the products; then the
  // store comes up (and delivers what it holds).
  void StartStore() {
    eng::AppStore::SetSettings(store);
    StartScene();
    PurchasesController::Setup();
    StepFrames(1);
    ASSERT_TRUE(Purchaser::IsInitialized());
  }

  // The registry and the save, without the scene.
  virtual void StartScene() { StartGame(); }

  // Changes the store's settings from now on.
  void SetStore(const eng::AppStoreSettings& settings) {
    store = settings;
    eng::AppStore::SetSettings(store);
  }

  // Asks for the product and steps until the store has answered.
  void Buy(const std::string& id) {
    Purchaser::Instance()->BuyProduct(id, Record());
    StepFrames(7);
  }

  std::function<void(bool)> Record() {
    return [this](bool ok) { results.push_back(ok); };
  }

  // The saved game as the disk holds it now.
  SaveData SaveOnDisk() const {
    eng::Prefs::WaitForSaves();
    std::ifstream in(DataFolder() / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    SaveData save;
    const std::optional<eng::Json> prefs = eng::ParseJson(text.str());
    EXPECT_TRUE(prefs.has_value()) << "no preferences on disk";
    if (!prefs) return save;
    const std::string stored = prefs->value("string", eng::Json::object()).value("save_game", "");
    EXPECT_TRUE(eng::FromJsonText(save, stored));
    return save;
  }

  eng::AppStoreSettings store;
  // The answers of the purchases asked for with Record, in order.
  std::vector<bool> results;
};

// The same in the shipped gameplay scene: its interface root with the screens, the currency bar,
// the gem shop on the top canvas and the purchase spinner, and its placed purchaser.
class GameplaySceneFixture : public PurchaseFixture {
 protected:
  void StartScene() override {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
    StepFrames(1);
    Var::LoadGame();
  }
};

}  // namespace test
