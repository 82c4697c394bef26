#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {

class Behaviour;
class GameObject;

// Runs every routine of the process; routines belong to a Behaviour and die with it.
class RoutineScheduler {
 public:
  // Runs the routine until its first wait; returns 0 when it finished at once.
  static uint64_t Start(Behaviour* owner, Routine::Handle handle, uint64_t parent = 0);
  static void Stop(uint64_t id);
  static void StopOwnedBy(const Behaviour* owner);
  // Stops the routines of every component of `object` (deactivation).
  static void StopOnObject(const GameObject* object);
  // The frame's routine phase.
  static void ResumeAll();
  static bool IsRunning(uint64_t id);
  static size_t Count();
  static void Reset();

 private:
};

}  // namespace eng
