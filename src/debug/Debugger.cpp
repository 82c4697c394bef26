/*
 * Carries out developer commands on the running game. Commands that step levels and worlds or pick
 * a test level make their change first and call Gameplay::Restart last, so the reloaded scene
 * starts from the new state; the grants edit the live save and leave the scene running. A command
 * whose target object is absent does nothing or logs an error. LoadSave has to come before
 * OverrideSave, which puts the kept copy back.
 */
#include "debug/Debugger.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveCounter.h"
#include "core/ui/UIController.h"
#include "debug/EditorTools.h"
#include "engine/EnumReflection.h"
#include "engine/ResetRegistry.h"
#include "player/CinemaCameraController.h"
#include "player/GunData.h"
#include "player/UIGameplay.h"
#include "world/World.h"
#include "world/WorldInfo.h"

ENG_REGISTER(Debugger);

namespace {

// The comma expression runs Add during static initialisation and then gives the constant its
// value, so registration needs no call from elsewhere.
const bool kDebuggerReset = (eng::ResetRegistry::Add(&Debugger::Reset), true);

constexpr int kDebugCash = 100000;
constexpr int kLiveCamPriority = 11;
// The level the test-level actions ask the loader for.
constexpr const char* kTestLevel = "test";

// A missing registry gives the same null as absent gun data, so callers need one test before they
// dereference the result.
GunData* DebuggerGunData(Gun::Type type) {
  const GameResources* resources = The::Resources.Get();
  return resources != nullptr ? resources->GetGunData(type) : nullptr;
}

void DebuggerShow(UI id) {
  if (UIController* ui = The::UI.Get()) ui->Show(id);
}

void DebuggerChangeCam(Cameras cam) {
  if (CinemaCameraController* controller = The::Camera.Get())
    controller->ChangeCam(cam, kLiveCamPriority);
}

// The range matters to sniper spots only; the other modes leave it as it was.
void DebuggerLoadTest(ShootingMode mode, std::optional<SniperShootingRange> range = {}) {
  // The request is filled in before Restart, since the load that follows picks it up. Choosing the
  // short sniper range and then the automatic mode leaves the range at Short.
  World::debugInfo.currentLevel = kTestLevel;
  World::debugInfo.mode = mode;
  if (range) World::debugInfo.range = *range;
  Gameplay::Restart();
}

}  // namespace

// Scene content reaches fields and methods by these strings, so renaming one cuts off the buttons
// and stored values that use it. The kept snapshot and PrintAllActions are not registered.
void Debugger::Reflect(eng::TypeBuilder<Debugger>& t) {
  t.Field("debugEnabled", &Debugger::debugEnabled)
      .Field("debugAdAvailable", &Debugger::debugAdAvailable)
      .Field("charactersToAdd", &Debugger::charactersToAdd)
      .Field("actions", &Debugger::actions)
      .Field("gameplay", &Debugger::gameplay)
      .Field("uigameplay", &Debugger::uigameplay)
      .Field("saveFile", &Debugger::saveFile)
      .Method("Previous", &Debugger::Previous)
      .Method("Next", &Debugger::Next)
      .Method("NextWorld", &Debugger::NextWorld)
      .Method("Restart", &Debugger::Restart)
      .Method("UnlockGuns", &Debugger::UnlockGuns)
      .Method("UnlockSkins", &Debugger::UnlockSkins)
      .Method("UnlockNextGun", &Debugger::UnlockNextGun)
      .Method("AddMoney", &Debugger::AddMoney)
      .Method("WinGame", &Debugger::WinGame)
      .Method("SetTime", &Debugger::SetTime)
      .Method("ShowDrone", &Debugger::ShowDrone)
      .Method("ShowChestRoom", &Debugger::ShowChestRoom)
      .Method("ShowGemChestRoom", &Debugger::ShowGemChestRoom)
      .Method("ShowInventory", &Debugger::ShowInventory)
      .Method("OpenUpgrades", &Debugger::OpenUpgrades)
      .Method("OpenSettings", &Debugger::OpenSettings)
      .Method("Cancel", &Debugger::Cancel)
      .Method("ToDefault", &Debugger::ToDefault)
      .Method("ToThird", &Debugger::ToThird)
      .Method("AddCharacters", &Debugger::AddCharacters)
      .Method("TryToLoadAuto", &Debugger::TryToLoadAuto)
      .Method("TryToLoadExplosive", &Debugger::TryToLoadExplosive)
      .Method("TryToLoadShortSniper", &Debugger::TryToLoadShortSniper)
      .Method("TryToLoadLongSniper", &Debugger::TryToLoadLongSniper)
      .Method("ResetLoad", &Debugger::ResetLoad)
      .Method("LoadSave", &Debugger::LoadSave)
      .Method("OverrideSave", &Debugger::OverrideSave)
      .Method("ToggleAdAvailability", &Debugger::ToggleAdAvailability);
}

void Debugger::Reset() {
  Instance.Reset();
}

void Debugger::Awake() {
  Instance = this;
}

void Debugger::Previous() {
  // The save is tested before its level is read, and level 1 has no predecessor. At level 5 the
  // lookup below asks for snapshot 4.
  if (!Var::save || Var::save->level <= 1) return;
  const GameResources* resources = The::Resources.Get();
  const SaveData* snapshot =
      resources != nullptr ? resources->saves.Find(Var::save->level - 1) : nullptr;
  if (snapshot == nullptr) {
    eng::Log::Error("Missing previous level data");
    return;
  }
  // The whole save is replaced, so cash, guns and world progress go back along with the level.
  // Assigning copies the data, which leaves the stored snapshot unchanged for another use.
  Var::save = *snapshot;
  Gameplay::Restart();
}

void Debugger::Next() {
  Gameplay* flow = gameplay.Get();
  if (flow == nullptr) {
    eng::Log::Error("Debugger: no game flow to book the level with");
    return;
  }
  flow->SetNextLevel();
  Gameplay::Restart();
}

void Debugger::NextWorld() {
  if (!Var::save) return;
  WorldSave& world = Var::save->world;
  // Counted while the save still names the world being left; once current_world moves on, the
  // lookup would describe a different one.
  const auto positions = WorldInfo::GetCurrentWorldStructure().structure.size();
  SaveCounter::Add(world.level_index[Var::GetWorldType()], static_cast<int64_t>(positions));
  SaveCounter::Add(world.current_world, 1);
  // Position and level name belong to the world just left, so they are cleared before the reload
  // to keep them from carrying over.
  world.current_world_index = 0;
  world.current_level_name.clear();
  Gameplay::Restart();
}

void Debugger::Restart() {
  Gameplay::Restart();
}

void Debugger::UnlockGuns() {
  if (!Var::save) return;
  for (const Gun::Type type : eng::EnumReflection::Members<Gun::Type>()) {
    // Members numbered 1000 or lower are passed over, so 1001 is the lowest value that can be
    // unlocked.
    if (static_cast<int>(type) <= 1000) continue;
    if (const GunData* data = DebuggerGunData(type)) Var::save->arsenal.UnlockGun(type, *data);
  }
}

void Debugger::UnlockSkins() {
  if (!Var::save) return;
  for (GunSave& record : Var::save->arsenal.guns) {
    const GunData* data = DebuggerGunData(record.type);
    const SkinsData* skins = data != nullptr ? data->skins.Get() : nullptr;
    if (skins == nullptr) continue;
    // Index 0 is never added. With four skins and a record holding only 2, the loop appends 1 and
    // 3, giving 2, 1, 3; the search keeps a second run from adding duplicates.
    for (int skin = 1; skin < static_cast<int>(skins->skins.size()); ++skin) {
      if (std::find(record.skins.begin(), record.skins.end(), skin) == record.skins.end())
        record.skins.push_back(skin);
    }
  }
}

void Debugger::UnlockNextGun() {
  if (!Var::save) return;
  const Gun::Type gun = Var::GetNextUnlockableGun();
  if (gun == Gun::Type::None) return;
  if (const GunData* data = DebuggerGunData(gun)) Var::save->arsenal.UnlockGun(gun, *data);
}

void Debugger::AddMoney() {
  if (Var::save) Var::save->AddCash(kDebugCash);
}

void Debugger::WinGame() {
  // Only the event is raised, with default data; no objective is completed here, so what follows
  // depends on the listeners.
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::Win, ObjectivesStatusData{});
}

void Debugger::SetTime(float time) {
  Gameplay::SetTimeScale(time);
}

void Debugger::ShowDrone() {
  if (Var::save) Var::save->cooldowns.drone_cooldown = 0;
}

void Debugger::ShowChestRoom() {
  DebuggerShow(UI::ChestRoom);
}

void Debugger::ShowGemChestRoom() {
  DebuggerShow(UI::GemChestRoom);
}

void Debugger::ShowInventory() {
  DebuggerShow(UI::Inventory);
}

void Debugger::OpenUpgrades() {
  DebuggerShow(UI::Upgrades);
}

void Debugger::OpenSettings() {
  DebuggerShow(UI::Settings);
}

void Debugger::Cancel() {
  if (UIGameplay* screen = uigameplay.Get()) screen->OnCancel();
}

void Debugger::ToDefault() {
  DebuggerChangeCam(Cameras::Default);
}

void Debugger::ToThird() {
  DebuggerChangeCam(Cameras::ThirdPerson);
}

void Debugger::AddCharacters() {
  EditorTools* tools = gameplay ? gameplay->GetComponentInChildren<EditorTools>() : nullptr;
  if (tools == nullptr) {
    eng::Log::Error("Debugger: no editor tools under the game flow");
    return;
  }
  // The count also overwrites the tools' own peepsToAdd.
  tools->AddPeeps(charactersToAdd);
}

void Debugger::TryToLoadAuto() {
  DebuggerLoadTest(ShootingMode::Automatic);
}

void Debugger::TryToLoadExplosive() {
  DebuggerLoadTest(ShootingMode::Explosive);
}

void Debugger::TryToLoadShortSniper() {
  DebuggerLoadTest(ShootingMode::Sniper, SniperShootingRange::Short);
}

void Debugger::TryToLoadLongSniper() {
  DebuggerLoadTest(ShootingMode::Sniper, SniperShootingRange::Medium);
}

void Debugger::ResetLoad() {
  // Mode and range keep their last values; only the level name is emptied.
  World::debugInfo.currentLevel.clear();
  Gameplay::Restart();
}

void Debugger::LoadSave() {
  save = Var::save;
}

void Debugger::OverrideSave() {
  if (!save) {
    eng::Log::Error("Debugger: no save kept to override with");
    return;
  }
  // Copied out of the slot, so the same snapshot can be restored again. No restart follows here,
  // unlike in Previous.
  Var::save = *save;
  Var::SaveGame();
}

void Debugger::ToggleAdAvailability() {
  debugAdAvailable = !debugAdAvailable;
}

void Debugger::PrintAllActions() const {
  std::string message;
  for (const KeyAction& binding : actions) {
    // Only the first call of a binding is listed. The emptiness test matters because front() on an
    // empty vector is undefined.
    const std::string_view method =
        binding.action.empty() ? std::string_view{} : binding.action.front().method;
    message += fmt::format("{} -> {}\n", eng::EnumReflection::Name(binding.press), method);
  }
  // Passed as an argument, not as the format string, so braces in a method name are printed as
  // they are.
  eng::Log::Info("{}", message);
}
