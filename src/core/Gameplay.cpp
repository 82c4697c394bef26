/*
 * Takes one level from scene load to its result and back to a reload. Awake readies the save and
 * the time scale, Start loads the world behind a black screen, and Update lifts the black once
 * both a player and a loaded level exist. From then on events take over: the game start opens the
 * AI and slow-motion part of Update, and the first result closes it and schedules the end screens.
 * The object's fields live for one scene, while timeTween, previousTime and Var::save are static
 * and carry over.
 */
#include "core/Gameplay.h"

#include <optional>
#include <utility>

#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "core/ui/UIFader.h"
#include "core/util/MiscExtensions.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "meta/UILevelCompleted.h"
#include "meta/UILevelFailed.h"
#include "monetization/PurchasesController.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/CinemaCameraController.h"
#include "player/Controls.h"
#include "player/Gun.h"
#include "player/Player.h"
#include "player/UIGameplay.h"
#include "tween/Tweens.h"
#include "world/AIDirector.h"
#include "world/Actor.h"
#include "world/Character.h"
#include "world/World.h"

ENG_REGISTER(Gameplay)

namespace {

const bool kGameplayReset = (eng::ResetRegistry::Add(&Gameplay::Reset), true);

constexpr int kFrameRate = 60;
constexpr float kPhysicsStep = 0.02f;
constexpr eng::Color kBlack{0.05f, 0.05f, 0.05f, 1};
constexpr float kFadeDamp = 6.5f;
// Unscaled seconds from the result to its screen.
constexpr float kWinScreenDelay = 1;
constexpr float kLossScreenDelay = 0.5f;
constexpr float kNextFrameDelay = 0.1f;
constexpr float kWinReloadDelay = 1;
// Seconds of the ease into slow motion after a kill or an explosion.
constexpr float kSlowdownEase = 0.2f;

// The saved game of the process, read on the first level start; the log says whether an earlier
// run's save was found.
void LoadGame() {
  if (Var::save) {
    Var::LoadGame();
    return;
  }
  // The probe keeps just the success flag and drops the parsed data. The flag is a local captured
  // by reference, so the callback has to run before LoadData returns.
  bool stored = false;
  Var::LoadData<SaveData>(SaveData::kPrefsKey,
                          [&stored](bool ok, const std::optional<SaveData>&) { stored = ok; });
  Var::LoadGame();
  if (stored) {
    eng::Log::Info("Saved game read: level {}, cash {}, gems {}", Var::save->level, Var::save->cash,
                   Var::save->gems);
  } else {
    eng::Log::Info("New saved game created: level {}", Var::save->level);
  }
}

void ShowPanel(UI id, std::function<void()> onClose = {}) {
  UIController* ui = The::UI.Get();
  if (ui == nullptr) {
    eng::Log::Error("Missing UI controller: {} is not shown", static_cast<int>(id));
    // The close step still runs, so a sequence waiting on it goes on: without a controller the
    // rate panel leads straight to the level-completed step.
    if (onClose) onClose();
    return;
  }
  if (onClose) {
    ui->ShowAndReturn(id, std::move(onClose));
  } else {
    ui->ShowAndReturn(id);
  }
}

template <class T>
T* Screen(UI id) {
  UIController* ui = The::UI.Get();
  return ui != nullptr ? ui->GetPanel<T>(id) : nullptr;
}

}  // namespace

void Gameplay::Reset() {
  timeTween = eng::Tween();
  previousTime = 1;
}

void Gameplay::Awake() {
  // The handle stays empty during the set-up and is filled on the last line, so nothing reached
  // from here sees a half-prepared controller.
  The::Gameplay = nullptr;
  PurchasesController::Setup();
  eng::Time::targetFrameRate = kFrameRate;
  // The tween is killed before the scale is set: an ease left from the previous scene, such as the
  // one toward 0 after a loss, would otherwise overwrite the 1.
  timeTween.Kill();
  SetTimeScale(1);
  LoadGame();
  _controls = GetComponent<Controls>();
  _director = GetComponent<AIDirector>();
  _world = GetComponentInChildren<World>(true);
  The::Gameplay = this;
}

void Gameplay::OnEnable() {
  statusChanged_ = GameEvents::onGameStatusChanged.Subscribe(this, &Gameplay::OnGameStatusChanged);
  gameReady_ = GameEvents::onGameReady.Subscribe(this, &Gameplay::OnGameStart);
  playerCreated_ = GameEvents::onPlayerCreated.Subscribe(this, &Gameplay::OnPlayerCreation);
  actorKilled_ = GameEvents::onActorKilled.Subscribe(this, &Gameplay::OnActorKilled);
  explosion_ = GameEvents::onExplosion.Subscribe(this, &Gameplay::OnExplosion);
  camChange_ = CinemaCameraController::onCamChange.Subscribe(this, &Gameplay::OnCamChange);
  restart_ = UIFader::onRestart.Subscribe(this, [] { Restart(); });
}

void Gameplay::OnDisable() {
  statusChanged_.Disconnect();
  gameReady_.Disconnect();
  playerCreated_.Disconnect();
  actorKilled_.Disconnect();
  explosion_.Disconnect();
  camChange_.Disconnect();
  restart_.Disconnect();
}

void Gameplay::Start() {
  ShowBlack();
  HideBanner();
  if (Corvanta::AudioManager* audio = Corvanta::AudioManager::Instance.Get()) {
    audio->OnMusicStateChanged(Var::GetMusicEnabled());
    audio->OnSoundStateChanged(Var::GetSoundsEnabled());
  }
  if (Sounds* sounds = The::UISounds.Get()) {
    sounds->UnMuffleMusic();
    sounds->unMuteVehicles();
  }
  World* world = _world.Get();
  if (world == nullptr) {
    eng::Log::Error("Missing world: the gameplay scene has no level loader");
    return;
  }
  world->Load([this] { OnLevelLoaded(); }, [this] { OnLevelFailed(); });
}

void Gameplay::OnLevelLoaded() {
  _levelLoaded = true;
  // The director is prepared first because the world's Initialize receives it; the controls come
  // last and are skipped when the world refuses.
  AIDirector* director = _director.Get();
  if (director != nullptr) director->Initialize();
  // A level nobody can be placed in has failed as a load does: there is nothing to control.
  if (!_world->Initialize(director)) return;
  if (Controls* controls = _controls.Get()) controls->Initialize(_world.Get());
}

void Gameplay::OnPlayerCreation(Player* player) {
  _player = player;
  if (Controls* controls = _controls.Get()) controls->SetPlayer(player);
}

void Gameplay::Update() {
  if (!_player) return;
  // Runs once, on the first frame with both a player and a loaded level. A missing panel does not
  // keep the screen black.
  if (!_gameReady && _levelLoaded) {
    if (UIController* ui = The::UI.Get()) {
      if (UIGameplay* panel = ui->GetPanel<UIGameplay>(UI::Gameplay)) {
        panel->OnStart(_world->Info());
      } else {
        eng::Log::Error("Missing UI {}", eng::EnumReflection::NameOrNumber(UI::Gameplay));
      }
    }
    HideBlack();
    _gameReady = true;
  }
  const float delta = eng::Time::DeltaTime();
  if (Controls* controls = _controls.Get()) controls->GameUpdate(delta);
  if (_status != ObjectivesStatus::None || !_gameRunning) return;
  if (AIDirector* director = _director.Get()) director->GameUpdate(delta);
  if (_slowdownTime > 0) {
    // The countdown uses unscaled time because slow motion would otherwise stretch itself: at
    // scale 0.2, one scaled second lasts five real ones. A frame that takes 0.01 to -0.006 starts
    // the ease back, and the check above then keeps it from starting again.
    _slowdownTime -= eng::Time::UnscaledDeltaTime();
    if (_slowdownTime <= 0) TweenTimeTo(1, 1, 0);
  }
}

void Gameplay::AddSlowdown(float duration) {
  const Player* player = _player.Get();
  const Gun* gun = player != nullptr ? player->CurrentGun() : nullptr;
  if (gun == nullptr || gun->GetData() == nullptr ||
      gun->GetData()->category != Gun::Category::Assault)
    return;
  // After the result the countdown no longer runs: a trigger then would leave time slowed.
  if (_status != ObjectivesStatus::None) return;
  // Triggers add up: with a remote timer of 1, a kill that comes while 0.4 s are left gives 1.4 s.
  // A timer of 0 starts no slow motion when no time is left.
  _slowdownTime += Config().gameplay_slowdown_timer;
  if (_slowdownTime > 0) TweenTimeTo(Config().gameplay_slowdown_value, duration, 0);
}

void Gameplay::OnCamChange(Cameras cam) {
  if (cam == Cameras::FirstPerson) AddSlowdown(0);
}

void Gameplay::OnActorKilled(Actor* actor) {
  if (actor != nullptr && actor->IsEnemy()) AddSlowdown(kSlowdownEase);
}

void Gameplay::OnExplosion(eng::Vector3) {
  AddSlowdown(kSlowdownEase);
}

void Gameplay::OnLevelFailed() {
  eng::Log::Error("The gameplay scene has no level to play");
}

void Gameplay::OnGameStart() {
  _gameRunning = true;
  if (Var::save) TelvKit::trackLevelStarted(Var::save->level);
  if (AIDirector* director = _director.Get()) director->StartAI();
}

void Gameplay::OnApplicationPause(bool paused) {
  // A mobile system may end a paused app without another call, so this is the moment to save;
  // resuming needs nothing.
  if (paused) Var::SaveGame();
}

void Gameplay::OnGameStatusChanged(ObjectivesStatus status, const ObjectivesStatusData& data) {
  // The first result of a level stands; a later one (a debug win after the tracker's) is ignored.
  if (_status != ObjectivesStatus::None) return;
  // Setting the status first locks out later results and new slow motion. Update also stops its
  // countdown, so no ease back to 1 can cut into the result's own ease.
  _status = status;
  _slowdownTime = 0;
  SetTimeScale(1);
  Player* player = _player.Get();
  if (player != nullptr) player->SetUseControls(false);
  Controls* controls = _controls.Get();
  // Read before SetNextLevel advances the save, so the report carries the level that was just won.
  const int level = Var::save ? Var::save->level : 0;
  switch (status) {
    case ObjectivesStatus::Win:
      if (controls != nullptr) controls->GameOver(true);
      if (player != nullptr && player->CurrentGun() != nullptr &&
          player->CurrentGun()->Bullets() > 0) {
        eng::Tweens::DelayedCall(
            kWinReloadDelay,
            [player = eng::Ref<Player>(player)] {
              if (Player* p = player.Get()) p->ReloadAnimation();
            },
            true)
            .SetTarget(this);
      }
      // The ease counts scaled time, so at scale 0.2 its 0.4 s delay lasts about two real seconds;
      // the win screen, on unscaled time, comes after one.
      SetTimeScale(0.2f);
      TweenTimeTo(1, 0.25f, 0.4f);
      TelvKit::trackLevelCompleted(level, 0);
      // Progress is advanced and written before any screen appears, so leaving during the win
      // sequence does not lose the level. ShowRateUs later also relies on the advanced level
      // number.
      SetNextLevel();
      Var::SaveGame();
      eng::Tweens::DelayedCall(
          kWinScreenDelay,
          [this] {
            if (!ShowRateUs([this] { ShowLevelCompleted(); })) ShowLevelCompleted();
          },
          true)
          .SetTarget(this);
      break;
    case ObjectivesStatus::LostKilled:
    case ObjectivesStatus::LostEsacped:
    case ObjectivesStatus::LostWrongKill:
      if (controls != nullptr) controls->GameOver(false);
      // Time slows to a stop here, so the loss screen's delay is unscaled and ends while the ease
      // is still under way.
      TweenTimeTo(0, 1.5f, 0.2f);
      TelvKit::trackLevelFailed(level, 0);
      eng::Tweens::DelayedCall(
          kLossScreenDelay,
          [status] {
            ShowPanel(UI::LevelFailed);
            if (UILevelFailed* failed = Screen<UILevelFailed>(UI::LevelFailed))
              failed->SetReason(status);
          },
          true)
          .SetTarget(this);
      if (Sounds* sounds = The::UISounds.Get()) {
        if (SoundEffect* gameover = sounds->gameover.Get()) gameover->Play(1);
      }
      if (CinemaCameraController* camera = The::Camera.Get()) {
        Actor* lost = data.loseObject.Get();
        const Character* body = lost != nullptr ? lost->GetCharacter() : nullptr;
        camera->KillCamSetup(lost != nullptr ? lost->GetTransform() : nullptr,
                             body != nullptr ? body->GetBone(Character::Bones::Body) : nullptr);
      }
      break;
    default:
      break;
  }
}

void Gameplay::ShowLevelCompleted() {
  ShowPanel(UI::LevelCompleted);
  UILevelCompleted* completed = Screen<UILevelCompleted>(UI::LevelCompleted);
  if (completed != nullptr && _world) completed->SetButton(_world->Info());
}

void Gameplay::SetNextLevel() {
  if (GameResources* resources = The::Resources.Get()) resources->SaveSnapshot();
  if (!Var::save || !_world) return;
  // A copy taken before the advance: the two completed lists below need the won level after the
  // save has moved on.
  const World::LevelInfo won = _world->Info();
  Var::NextLevel(won);
  Var::save->AddNewCompleted(won.currentLevel);
  Var::save->AddNewCompletedForWorld(won.currentLevel);
}

bool Gameplay::ShowRateUs(std::function<void()> onClose) {
  // With rate_popup_level 5 this passes only while the save stands at 6, right after level 5 is
  // won; on other levels the publisher is not asked.
  if (!Var::save || Var::save->level != Config().rate_popup_level + 1) return false;
  if (!TelvKit::showCustomRateAppPopup()) return false;
  ShowPanel(UI::RateUs, std::move(onClose));
  return true;
}

void Gameplay::SetTimeScale(float scale) {
  SetScale(scale);
  GameEvents::onSlowMo.Raise(scale);
}

void Gameplay::SetScale(float scale) {
  eng::Time::timeScale = scale;
  // The step shrinks with the scale so the physics keeps its rate in real time: at 0.2 it is 0.004
  // s, still 50 steps a real second. At 0 the full step is kept, since the product would be a step
  // of 0.
  eng::Time::fixedDeltaTime =
      MiscExtensions::Approx(scale, 0) ? kPhysicsStep : kPhysicsStep * scale;
}

void Gameplay::TweenTimeTo(float target, float duration, float delay) {
  // Two eases at once would both write the scale, so the old one goes first. The lambdas capture
  // nothing, which lets the tween outlive the controller.
  timeTween.Kill();
  timeTween = eng::Tweens::To([] { return eng::Time::timeScale; },
                              [](float scale) { SetTimeScale(scale); }, target, duration)
                  .SetDelay(delay);
}

void Gameplay::Pause() {
  // Pause and Unpause must alternate: a second Pause would keep 0, and Unpause would then leave
  // time stopped.
  previousTime = eng::Time::timeScale;
  SetScale(0);
}

void Gameplay::Unpause() {
  SetScale(previousTime);
}

void Gameplay::ShowBlack() {
  UIFader* fader = UIFader::Instance.Get();
  if (fader == nullptr) return;
  fader->start = false;
  fader->SetImageColor(kBlack);
}

void Gameplay::HideBlack() {
  if (UIFader* fader = UIFader::Instance.Get())
    fader->SetImageColor({kBlack.r, kBlack.g, kBlack.b, 0});
}

void Gameplay::HideBanner() {
  if (Config().telvkit_banner_enabled == 0) TelvKit::hideBanner();
}

void Gameplay::ShowInterstitial(std::string_view placement, int level) {
  if (level >= Config().interstitial_min_level) TelvKit::showInterstitial(placement);
}

void Gameplay::ShowRewarded(std::string_view placement, std::function<void(bool)> onWatch) {
  if (IsRewardedAvailable(placement)) TelvKit::showRewarded(placement, std::move(onWatch));
}

bool Gameplay::IsRewardedAvailable(std::string_view placement) {
  return TelvKit::isRewardedAvailable(placement);
}

void Gameplay::Restart() {
  // Pending delayed calls capture this controller, so they must be gone before the scene that owns
  // it is replaced.
  eng::Tweens::KillAll();
  Var::SaveGame();
  eng::SceneManager::LoadScene(Gameplay::kSceneBuildIndex);
}

void Gameplay::DebugRestart() {
  // Unsaved changes stay in memory, because Var::save outlives the scene and LoadGame does not
  // read it again.
  eng::Tweens::KillAll();
  eng::SceneManager::LoadScene(Gameplay::kSceneBuildIndex);
}

void Gameplay::RestartWithFade() {
  ChangeScene(kBlack, kFadeDamp);
}

void Gameplay::ChangeScene(const eng::Color& color, float damp) {
  UIFader* fader = UIFader::Instance.Get();
  if (fader == nullptr) {
    Restart();
    return;
  }
  fader->fadeDamp = damp;
  fader->fadeColor = color;
  fader->Begin();
}

void Gameplay::NextFrame(std::function<void()> action) {
  eng::Tweens::DelayedCall(kNextFrameDelay, std::move(action), true);
}
