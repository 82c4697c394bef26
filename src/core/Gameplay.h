#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "math/Color.h"
#include "math/Vector3.h"
#include "tween/Tween.h"
#include "world/ObjectivesStatus.h"

class Actor;
class AIDirector;
class Controls;
class Player;
class World;
enum class Cameras : int32_t;

// The controller of the one gameplay scene, which serves every level and is reloaded after each
// (The::Gameplay). It orders a level's start (the saved game first, then the level load), owns
// the engine's time scale (slow motion, the win and loss eases, pause), runs the win and loss
// sequences and reloads the scene. Its static hooks serve the screens: advertisements, the rate
// popup, restart with a fade, a short delayed call.
//
// The scene creates the resource registry before this controller: its creation loads the saved
// game, which reads the registry's guns and quality set-up.
class Gameplay : public eng::Behaviour {
  ENG_OBJECT(Gameplay, eng::Behaviour)

 public:
  // The gameplay scene's place in the build's scene list.
  static constexpr int kSceneBuildIndex = 1;

  // The one running time-scale tween; it survives scene reloads.
  static inline eng::Tween timeTween;
  // The time scale that Pause kept.
  static inline float previousTime = 1;

  World* GetWorld() const { return _world.Get(); }
  ObjectivesStatus Status() const { return _status; }
  bool IsLevelLoaded() const { return _levelLoaded; }
  bool IsGameRunning() const { return _gameRunning; }
  bool IsGameReady() const { return _gameReady; }
  float SlowdownTime() const { return _slowdownTime; }

  // The world's level and grid stand: the director, the world's spots, then the controls are
  // initialised.
  void OnLevelLoaded();
  // The player announced itself; the controls get it.
  void OnPlayerCreation(Player* player);
  // The first aim after the lobby: the level starts.
  void OnGameStart();
  // The level's result. Only the first result of a level counts.
  void OnGameStatusChanged(ObjectivesStatus status, const ObjectivesStatusData& data);
  // The bookkeeping of a won level: the debug snapshot, the level advance, the completed lists.
  void SetNextLevel();
  // Shows the rate panel, with `onClose` as its close step, when the level just reached is one past
  // the remote "rate_popup_level" and the publisher agrees to ask; false otherwise. A scene without
  // the panel runs `onClose` at once.
  bool ShowRateUs(std::function<void()> onClose);

  // The engine time scale and the physics step with it; raises GameEvents::onSlowMo.
  static void SetTimeScale(float scale);
  // The time scale without the event. The physics step is 0.02 x scale, kept at 0.02 at scale 0.
  static void SetScale(float scale);
  // Eases the time scale to `target` over `duration` after `delay`, both counted in the scaled
  // time it changes, replacing any running ease.
  static void TweenTimeTo(float target, float duration, float delay);
  // Stops time, keeping the scale for Unpause; neither raises onSlowMo.
  static void Pause();
  static void Unpause();
  // The persistent fader covers the screen, or clears it.
  static void ShowBlack();
  static void HideBlack();
  // While the remote "telvkit_banner_enabled" is 0.
  static void HideBanner();
  // From the remote "interstitial_min_level" on.
  static void ShowInterstitial(std::string_view placement, int level);
  // Only when an advertisement is available; otherwise nothing, and `onWatch` is not called.
  static void ShowRewarded(std::string_view placement, std::function<void(bool)> onWatch);
  static bool IsRewardedAvailable(std::string_view placement);
  // Kills every tween, saves and loads the gameplay scene again.
  static void Restart();
  // Restart without saving.
  static void DebugRestart();
  // ChangeScene to near-black at damping 6.5.
  static void RestartWithFade();
  // The fader fades to `color` in unscaled time and then restarts; without a fader at once.
  static void ChangeScene(const eng::Color& color, float damp);
  // Runs `action` once after 0.1 s of unscaled time.
  static void NextFrame(std::function<void()> action);

  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The frame driver: the controls every frame that has a player, the AI and the slow-motion
  // countdown only while the level runs.
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnLevelFailed();
  void ShowLevelCompleted();
  // Slow motion, for assault guns only: every trigger adds the remote timer and eases toward the
  // remote value over `duration`.
  void AddSlowdown(float duration);
  void OnCamChange(Cameras cam);
  void OnActorKilled(Actor* actor);
  void OnExplosion(eng::Vector3 position);

  eng::Ref<Controls> _controls;
  eng::Ref<AIDirector> _director;
  eng::Ref<World> _world;
  eng::Ref<Player> _player;
  ObjectivesStatus _status = ObjectivesStatus::None;
  bool _gameRunning = false;
  bool _levelLoaded = false;
  bool _gameReady = false;
  float _slowdownTime = 0;
  eng::ScopedConnection statusChanged_;
  eng::ScopedConnection playerCreated_;
  eng::ScopedConnection actorKilled_;
  eng::ScopedConnection explosion_;
  eng::ScopedConnection camChange_;
  eng::ScopedConnection gameReady_;
  eng::ScopedConnection restart_;
};
