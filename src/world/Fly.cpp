/*
 * Hands a route to the helicopter and gets its pilot driving; the end of the path completes the
 * behaviour.
 */
#include "world/Fly.h"

#include "world/Actor.h"

ENG_REGISTER(Fly)

void Fly::StartNext(Actor& actor) {
  Helicopter* h = heli.Get();
  if (h == nullptr || done) {
    done = true;
    return;
  }
  // Speed and path are set before TryToDrive, so a flight it starts already has them.
  if (overrideSpeed) h->SetSpeed(speed);
  h->SetPath(path, autoExit);
  actor.TryToDrive(*h);
  if (increaseAlert) h->IncreaseAlert();
}

void Fly::GameUpdate(Actor& actor, float) {
  if (Helicopter* h = heli.Get(); h != nullptr && !done) actor.CheckForDriver(*h);
}

void Fly::OnPathFinished(Actor& actor) {
  if (autoExit) actor.ExitVehicle();
  done = true;
}

eng::Vector3 Fly::DrawGizmos(const eng::Vector3& lastPosition, const eng::Color& color) {
  eng::Vector3 position = lastPosition;
  for (const auto& point : path) {
    // Gone waypoints are skipped, joining their neighbours directly.
    if (const eng::Transform* t = point.Get()) position = DrawLeg(position, t->Position(), color);
  }
  return position;
}
