#pragma once

#include <cstdint>

#include "engine/Ref.h"

class Actor;

// The level's result, as the objectives tracker decides it and GameEvents::onGameStatusChanged
// announces it (ObjectivesTracker::Status).
enum class ObjectivesStatus : int32_t {
  None = 0,
  Win = 1,
  LostKilled = 2,
  LostEsacped = 3,
  LostWrongKill = 4,
};

// What comes with a status (ObjectivesTracker::StatusData).
struct ObjectivesStatusData {
  // The actor that caused the loss; none for a win, or when no actor caused it.
  eng::Ref<Actor> loseObject;
};
