#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/save/SaveData.h"
#include "debug/DebugSaveFile.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "input/Keys.h"
#include "ui/WiredCall.h"

class Gameplay;
class UIGameplay;

// The developer actions of the gameplay scene: levels and worlds stepped, test levels loaded by
// shooting mode, screens shown, cash, guns and skins granted, a forced win, cameras switched and
// test characters spawned. The debug panel calls them on Instance; debug buttons in the scene
// call them by name. The game's load also reads its debug switch and the save file to start from.
//
// The actions that change the save keep it whole: a snapshot taken or restored is a copy, so the
// live save and a kept snapshot never change together.
class Debugger : public eng::Behaviour {
  ENG_OBJECT(Debugger, eng::Behaviour)

 public:
  // A key binding set in the scene; only listed (PrintAllActions), no key is read.
  struct KeyAction {
    eng::Key press{};
    eng::Key hold{};
    eng::Key holdToPlay{};
    // The calls the binding makes, as a wired event holds them in content.
    std::vector<eng::WiredCall> action;

    static void Reflect(eng::TypeBuilder<KeyAction>& t) {
      t.Field("press", &KeyAction::press)
          .Field("hold", &KeyAction::hold)
          .Field("holdToPlay", &KeyAction::holdToPlay)
          .Field("action", &KeyAction::action);
    }
  };

  // The scene's debugger, set when it is created; empty in a scene without one.
  static inline eng::Ref<Debugger> Instance;

  // Debugging is on in this scene even without the remote switch.
  bool debugEnabled = false;
  // Flipped by ToggleAdAvailability, for a developer to watch.
  bool debugAdAvailable = true;
  // How many test characters AddCharacters spawns.
  int charactersToAdd = 10;
  std::vector<KeyAction> actions;
  eng::Ref<Gameplay> gameplay;
  eng::Ref<UIGameplay> uigameplay;
  // A save to play from instead of the stored one, once per installation (Var::LoadGame).
  eng::AssetRef<DebugSaveFile> saveFile;
  // The snapshot LoadSave took; none before.
  std::optional<SaveData> save;

  // Back to the level before: its snapshot from the debug save list becomes the save, which is
  // written, and the scene reloads. From level 1 nothing; without the snapshot an error.
  void Previous();
  // The level counts as won (the game flow's bookkeeping), the save is written, the scene
  // reloads.
  void Next();
  // The rest of the current world counts as played: the next world starts at its first position.
  void NextWorld();
  void Restart();
  // Every gun the registry has data for, in type order; the last new one of each category ends
  // selected.
  void UnlockGuns();
  // Every skin of every gun the player has a record of.
  void UnlockSkins();
  // The next gun of the remote unlock list; nothing when all are unlocked.
  void UnlockNextGun();
  void AddMoney();
  // As if the objectives were met.
  void WinGame();
  void SetTime(float time);
  // The next level may place the drone.
  void ShowDrone();
  void ShowChestRoom();
  void ShowGemChestRoom();
  void ShowInventory();
  void OpenUpgrades();
  void OpenSettings();
  // The gameplay screen's cancel: the scope zooms out without firing.
  void Cancel();
  void ToDefault();
  void ToThird();
  // charactersToAdd test enemies from the level controller's editor tools.
  void AddCharacters();
  // The next load plays the test level in a shooting mode (and range).
  void TryToLoadAuto();
  void TryToLoadExplosive();
  void TryToLoadShortSniper();
  void TryToLoadLongSniper();
  // The next load chooses its level again.
  void ResetLoad();
  // Keeps a copy of the save.
  void LoadSave();
  // The kept copy becomes the save and is written; nothing before a LoadSave.
  void OverrideSave();
  void ToggleAdAvailability();
  // One message, a line "<key> -> <method>" per binding (an empty method for an unbound one).
  void PrintAllActions() const;
  // Each element as its own message.
  template <class Range>
  static void PrintList(const Range& values) {
    for (const auto& value : values)
      eng::Log::Info("{}", value);
  }

  static void Reset();

  static void Reflect(eng::TypeBuilder<Debugger>& t);

 protected:
  void Awake() override;
};
