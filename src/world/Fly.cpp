#include "world/Fly.h"

#include "world/Actor.h"

ENG_REGISTER(Fly)

void Fly::StartNext(Actor& actor) {
  Helicopter* h = heli.Get();
  if (h == nullptr || done) {
    done = true;
    return;
  }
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

eng::Vector3 Fly::DrawGizmos(const eng::Vector3& lastPosition, const eng::Color&) {
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (const eng::Transform* point = it->Get()) return point->Position();
  }
  return lastPosition;
}
