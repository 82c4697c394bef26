/*
 * Walks a list of actions with one index, while a condition checked on every update can end the
 * whole list early. Updates and path ends go to the current action, then CheckNext moves on if
 * that action has completed. Here `done` only says that the actions ran out; IsCompleted decides
 * from the condition and the index.
 */
#include "world/ConditionalBehaviour.h"

#include "world/EnemyHealth.h"

ENG_REGISTER(ConditionalBehaviour)

ConditionalBehaviour::ConditionalBehaviour() : condition(std::make_unique<EnemyHealth>()) {}

BaseBehaviour* ConditionalBehaviour::Current() const {
  return At(actions, _index);
}

void ConditionalBehaviour::StartNext(Actor& actor) {
  if (done) return;
  if (BaseBehaviour* action = Current()) {
    action->StartNext(actor);
  } else {
    done = true;
  }
}

void ConditionalBehaviour::GameUpdate(Actor& actor, float deltaTime) {
  // Comes before the `done` test because a list that has run out of actions may still be waiting
  // for its condition.
  if (condition) condition->Check(actor);
  if (done) return;
  BaseBehaviour* action = Current();
  if (action == nullptr) {
    done = true;
    return;
  }
  action->GameUpdate(actor, deltaTime);
  CheckNext(actor);
}

void ConditionalBehaviour::OnPathFinished(Actor& actor) {
  if (done) return;
  BaseBehaviour* action = Current();
  if (action == nullptr) return;
  action->OnPathFinished(actor);
  CheckNext(actor);
}

// Takes at most one step per call: an action that completes inside its own StartNext is left at a
// later update or path end.
void ConditionalBehaviour::CheckNext(Actor& actor) {
  BaseBehaviour* action = Current();
  if (action == nullptr || !action->IsCompleted()) return;
  ++_index;
  if (BaseBehaviour* next = Current()) {
    next->StartNext(actor);
  } else {
    done = true;
  }
}

bool ConditionalBehaviour::IsCompleted() {
  if (condition && condition->IsCompleted()) return true;
  // Reads the index, not `done`, so an empty list that can continue is complete even before
  // StartNext (0 >= 0).
  return condition && condition->canContinue && static_cast<size_t>(_index) >= actions.size();
}

bool ConditionalBehaviour::ValidateActions() {
  return IsListValid(actions);
}

bool ConditionalBehaviour::IsConditionMet() const {
  return condition && condition->IsCompleted();
}

eng::Vector3 ConditionalBehaviour::DrawGizmos(const eng::Vector3& lastPosition, const eng::Color&) {
  eng::Vector3 position = lastPosition;
  for (const auto& action : actions)
    position = action->DrawGizmos(position, eng::Color::magenta());
  return position;
}
