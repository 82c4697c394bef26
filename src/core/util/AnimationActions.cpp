/*
 * Checks the index, then invokes that entry's events in list order, skipping null slots.
 */
#include "core/util/AnimationActions.h"

ENG_REGISTER(AnimationActions);

void AnimationActions::CallEvent(int i) {
  if (i < 0 || static_cast<size_t>(i) >= actions.size()) return;
  for (const std::unique_ptr<eng::WiredEvent<>>& event : actions[static_cast<size_t>(i)].events) {
    if (event) event->Invoke();
  }
}
