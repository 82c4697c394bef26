#pragma once

#include "debug/DebugSaveFile.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

// The developer actions of the gameplay scene. For now it holds what the game's load reads: the
// debug switch and the save file to start from; the actions grow here.
class Debugger : public eng::Behaviour {
  ENG_OBJECT(Debugger, eng::Behaviour)

 public:
  // The scene's debugger, set when it is created; empty in a scene without one.
  static inline eng::Ref<Debugger> Instance;

  // Debugging is on in this scene even without the remote switch.
  bool debugEnabled = false;
  // A save to play from instead of the stored one, once per installation (Var::LoadGame).
  eng::AssetRef<DebugSaveFile> saveFile;

  static void Reset();

  static void Reflect(eng::TypeBuilder<Debugger>& t) {
    t.Field("debugEnabled", &Debugger::debugEnabled).Field("saveFile", &Debugger::saveFile);
  }

 protected:
  void Awake() override;
};
