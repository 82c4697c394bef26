/*
 * Starts the publisher services, loads the first scene and logs once how long the gameplay scene
 * took to become active. One static connection holds the scene listener, and it is dropped after
 * that log or on a reset.
 */
#include "core/GameStartUp.h"

#include <utility>

#include "core/Gameplay.h"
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

ScopedConnection& SceneChanged() {
  static ScopedConnection connection;
  return connection;
}

const bool kGameStartUpReset = (ResetRegistry::Add(&GameStartUp::Reset), true);

// Once per process: the gameplay scene's own start (the saved game, then the level) follows.
void OnSceneChanged(Scene*, Scene* now) {
  if (now == nullptr || now->BuildIndex() != Gameplay::kSceneBuildIndex) return;
  Log::Info("Start-up: the gameplay scene took over after {:.2f} s",
            Time::UnscaledTimeSinceStart());
  SceneChanged().Disconnect();
}

}  // namespace

bool GameStartUp::Begin(const Options& options) {
  if (options.acceptConsent) {
    // Changes only the answer in a copy of the settings, and hands it back before init so the
    // services start with it.
    PublisherSdkSettings settings = PublisherSdk::Settings();
    settings.consent.answer = "grant";
    PublisherSdk::SetSettings(std::move(settings));
  }
  TelvKitApp::init();
  // Subscribed before the load, so no scene change it causes is missed.
  SceneChanged() = SceneManager::activeSceneChanged.Subscribe(&OnSceneChanged);
  return SceneManager::LoadScene(0);
}

void GameStartUp::Reset() {
  SceneChanged().Disconnect();
}
