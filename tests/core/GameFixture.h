#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "monetization/TelvKit.h"
#include "services/PublisherSdk.h"
#include "support/EngineTest.h"

namespace test {

// The game on a private copy of the shipped content, so a test can add or change content files
// before they are first loaded, and with the remote configuration the test chooses.
class GameFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content_ = DataFolder().string() + "-content";
    std::filesystem::remove_all(content_);
    std::filesystem::copy(ShippedContent(), content_, std::filesystem::copy_options::recursive);
    Restart(content_);
  }

  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(content_, ec);
  }

  // A fresh process on the same content copy and data folder: what a test wrote stays. With
  // `crash` the old one dies instead: what was not written to disk is lost, and nothing is told of
  // the end.
  void NewProcess(bool crash = false) {
    // The start of the next one forgets the objects of the dead one without calling them.
    if (crash) {
      eng::Prefs::Reset();
    } else {
      eng::Engine::Shutdown();
    }
    Restart(content_);
  }

  // Writes content/<path>.json; takes effect for resources not loaded yet.
  void WriteContent(std::string_view path, std::string_view json) {
    const std::filesystem::path file = content_ / (std::string(path) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  // Starts the publisher services with `gameSettings` as the fetched game_settings and steps
  // until they are in force.
  void UseRemote(const eng::Json& gameSettings) {
    eng::PublisherSdkSettings settings;
    settings.startup.platform_seconds = 0;
    settings.startup.mediation_seconds = 0;
    settings.remote_config.delay_seconds = 0;
    settings.remote_config.game_settings = gameSettings;
    eng::PublisherSdk::SetSettings(settings);
    TelvKit::init(TelvKitConfig{});
    for (int i = 0; i < 30 && TelvKit::initState() < TelvKit::InitState::Gdpr; ++i)
      StepFrames(1);
    ASSERT_GE(TelvKit::initState(), TelvKit::InitState::Gdpr);
  }

  // The registry of the shipped template (or of the one a test wrote there).
  GameResources* CreateRegistry(std::string_view path = "Prefabs/GameResources") {
    const eng::Template* t = eng::Resources::Load<eng::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    if (t == nullptr) return nullptr;
    eng::Instantiate(*t);
    return The::Resources.Get();
  }

  // The first gameplay-scene start of a process: the registry, then the load.
  GameResources* StartGame() {
    GameResources* resources = CreateRegistry();
    Var::LoadGame();
    return resources;
  }

 private:
  std::filesystem::path content_;
};

}  // namespace test
