/*
 * Passes an actor's starts, updates and finished paths to the current behaviour of a looping
 * route. After an update or a finished path, CheckNext moves on if that behaviour has completed.
 */
#include "world/Patrol.h"

#include "engine/Log.h"
#include "world/Actor.h"

ENG_REGISTER(Patrol)

BaseBehaviour* Patrol::Current() const {
  return At(route, _index);
}

void Patrol::StartNext(Actor& actor) {
  if (BaseBehaviour* current = Current()) {
    current->StartNext(actor);
    return;
  }
  if (!_warned) eng::Log::Error("Patrol route is empty! {}", actor.Name());
  _warned = true;
}

void Patrol::GameUpdate(Actor& actor, float deltaTime) {
  BaseBehaviour* current = Current();
  if (current == nullptr) return;
  current->GameUpdate(actor, deltaTime);
  CheckNext(actor);
}

void Patrol::OnPathFinished(Actor& actor) {
  BaseBehaviour* current = Current();
  if (current == nullptr) return;
  current->OnPathFinished(actor);
  CheckNext(actor);
}

void Patrol::CheckNext(Actor& actor) {
  BaseBehaviour* current = Current();
  if (current == nullptr || !current->IsCompleted()) return;
  // Wraps round: in a route of 3, index 2 goes to (2 + 1) % 3 = 0. One call advances one place at
  // most, so a behaviour that completes at once waits for the next check.
  _index = (_index + 1) % static_cast<int>(route.size());
  Current()->StartNext(actor);
}

bool Patrol::ValidateRoute() const {
  return IsListValid(route);
}

eng::Vector3 Patrol::DrawGizmos(const eng::Vector3& lastPosition, const eng::Color&) {
  const eng::Color color = debugColor == eng::Color::clear() ? eng::Color::cyan() : debugColor;
  eng::Vector3 position = lastPosition;
  for (const auto& behaviour : route)
    position = behaviour->DrawGizmos(position, color);
  return position;
}
