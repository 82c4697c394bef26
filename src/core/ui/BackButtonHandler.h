#pragma once

#include <cstdint>
#include <list>

#include "engine/Behaviour.h"
#include "ui/WiredEvent.h"

// Sends the Android back key to the screen on top: the events of the enabled BackButtons form a
// stack for the whole process, and a press runs the top one's listeners only.
class BackButtonHandler : public eng::Behaviour {
  ENG_OBJECT(BackButtonHandler, eng::Behaviour)

 public:
  // Last element = top of the stack.
  static inline std::list<eng::WiredEvent<>*> actions;

  // Appends the event unless it is already in the list.
  static void PushEvent(eng::WiredEvent<>* event);
  // Removes the first occurrence, if any.
  static void PopEvent(eng::WiredEvent<>* event);

  static void Reset();

 protected:
  void Update() override;

 private:
  // A press is handled once, even if a scene holds two handlers.
  static inline int64_t handledFrame_ = -1;
};
