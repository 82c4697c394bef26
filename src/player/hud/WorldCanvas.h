#pragma once

#include "engine/Behaviour.h"

// The world-space canvas of the gameplay scene (The::WorldCanvas): world health bars live under
// it, and its children "FloatingTexts" and "DamageText" hold the two pools of floating texts
// (The::WorldTexts, The::DamageTexts).
class WorldCanvas : public eng::Behaviour {
  ENG_OBJECT(WorldCanvas, eng::Behaviour)

 protected:
  void Awake() override;
  void OnDestroy() override;
};
