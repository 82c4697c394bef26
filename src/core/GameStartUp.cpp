#include "core/GameStartUp.h"

#include <optional>
#include <utility>

#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/Connection.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "monetization/TelvKitApp.h"
#include "services/PublisherSdk.h"

using namespace eng;

namespace {

constexpr int kGameplayBuildIndex = 1;

ScopedConnection& SceneChanged() {
  static ScopedConnection connection;
  return connection;
}

const bool kReset = (ResetRegistry::Add(&GameStartUp::Reset), true);

void LoadSave() {
  bool stored = false;
  Var::LoadData<SaveData>(SaveData::kPrefsKey,
                          [&stored](bool ok, const std::optional<SaveData>&) { stored = ok; });
  Var::LoadGame();
  if (stored) {
    Log::Info("Saved game read: level {}, cash {}, gems {}", Var::save->level, Var::save->cash,
              Var::save->gems);
  } else {
    Log::Info("New saved game created: level {}", Var::save->level);
  }
}

void OnSceneChanged(Scene*, Scene* now) {
  if (now == nullptr || now->BuildIndex() != kGameplayBuildIndex || Var::save) return;
  Log::Info("Start-up: the gameplay scene took over after {:.2f} s",
            Time::UnscaledTimeSinceStart());
  LoadSave();
}

}  // namespace

bool GameStartUp::Begin(const Options& options) {
  if (options.acceptConsent) {
    PublisherSdkSettings settings = PublisherSdk::Settings();
    settings.consent.answer = "grant";
    PublisherSdk::SetSettings(std::move(settings));
  }
  TelvKitApp::init();
  SceneChanged() = SceneManager::activeSceneChanged.Subscribe(&OnSceneChanged);
  return SceneManager::LoadScene(0);
}

void GameStartUp::Reset() {
  SceneChanged().Disconnect();
}
