/*
 * Runs the timed sequences that seat an actor, let it out or drop it when it is killed. An
 * animated Enter and every Exit go through OpenVehicleDoor, whose delayed step closes the door and
 * then takes or frees the seat; FallOff frees the seat first and lets the body go afterwards. The
 * delayed steps capture shared_from_this, so a shared_ptr must own this object before a sequence
 * starts. They look the actor up again when they run.
 */
#include "world/VehicleDriver.h"

#include <utility>

#include "core/Gameplay.h"
#include "engine/GameObject.h"
#include "engine/ParentConstraint.h"
#include "tween/Tween.h"
#include "tween/Tweens.h"
#include "world/Actor.h"
#include "world/Character.h"

namespace {

constexpr float kDoorSequence = 0.75f;

}  // namespace

VehicleDriver::VehicleDriver(Actor& actor, Vehicle& vehicle, Vehicle::SeatData& seat)
    : _actor(&actor), vehicle(&vehicle), seat(&seat) {}

Vehicle::SeatData* VehicleDriver::Seat() const {
  return vehicle ? seat : nullptr;
}

void VehicleDriver::ReserveSeat(Vehicle::SeatData* reserved) {
  if (reserved != nullptr) reserved->reserved = true;
}

bool VehicleDriver::IsDriving() const {
  const Vehicle::SeatData* s = Seat();
  return s != nullptr && s->takenBy;
}

void VehicleDriver::UnreserveVehicle() {
  if (Vehicle::SeatData* s = Seat()) s->RemoveFromSeat();
}

void VehicleDriver::Constrain(bool hook) {
  Actor* actor = _actor.Get();
  if (actor == nullptr) return;
  eng::GameObject* obj = actor->GetGameObject();
  auto* constraint = obj->GetComponent<eng::ParentConstraint>();
  if (constraint == nullptr) constraint = obj->AddComponent<eng::ParentConstraint>();
  if (hook) {
    // One seat at a time: a second hook must not blend the rider between two seats.
    constraint->ClearSources();
    const Vehicle::SeatData* s = Seat();
    if (s != nullptr && s->seat) constraint->AddSource(*s->seat, 1);
  }
  constraint->SetConstraintActive(hook);
}

void VehicleDriver::SetBlocker(bool on) const {
  Actor* actor = _actor.Get();
  ::Character* character = actor != nullptr ? actor->GetCharacter() : nullptr;
  if (character != nullptr) character->SetBool(::Character::bool_blocker, on);
}

// Without animation the seat is taken and `onEntered` runs before this method returns, so the
// callback must not count on a later frame.
void VehicleDriver::Enter(bool animate, std::function<void()> onEntered) {
  Actor* actor = _actor.Get();
  Vehicle::SeatData* s = Seat();
  if (actor == nullptr || s == nullptr) return;
  Constrain(true);
  actor->SetFloatStand(s->GetStand(true));
  actor->SetFloat(::Character::float_seat_high, vehicle->higherSeat);
  if (!animate) {
    s->takenBy = actor;
    if (onEntered) onEntered();
    return;
  }
  actor->SetTrigger(s->GetTriggerForSeat(true));
  OpenVehicleDoor(true, std::move(onEntered));
}

void VehicleDriver::Exit(std::function<void()> onExit) {
  Actor* actor = _actor.Get();
  if (actor == nullptr) return;
  Constrain(false);
  if (const Vehicle::SeatData* s = Seat()) actor->SetTrigger(s->GetTriggerForSeat(false));
  // The stand value falls to 0 one frame after the exit trigger, so the trigger is set while the
  // seated value still holds. The callback keeps a reference it can test, not a raw pointer, as
  // the actor may be gone by then.
  Gameplay::NextFrame([rider = _actor] {
    if (Actor* a = rider.Get()) a->SetFloatStand(0);
  });
  OpenVehicleDoor(false, std::move(onExit));
}

void VehicleDriver::FallOff(std::function<void()> onComplete, float delay) {
  Actor* actor = _actor.Get();
  if (actor == nullptr) return;
  const Vehicle::SeatData* s = Seat();
  if (s != nullptr) s->OpenDoor();
  SetBlocker(true);
  if (s != nullptr) actor->SetTrigger(s->GetTriggerForKill());
  UnreserveVehicle();
  auto letGo = [self = shared_from_this(), onComplete = std::move(onComplete)] {
    self->Constrain(false);
    self->SetBlocker(false);
    if (onComplete) onComplete();
  };
  if (delay <= 0) {
    letGo();
    return;
  }
  eng::Tweens::DelayedCall(delay, std::move(letGo)).SetTarget(actor);
}

void VehicleDriver::OpenVehicleDoor(bool takeSeat, std::function<void()> onComplete) {
  Actor* actor = _actor.Get();
  if (actor == nullptr) return;
  if (const Vehicle::SeatData* s = Seat()) s->OpenDoor();
  SetBlocker(true);
  auto close = [self = shared_from_this(), takeSeat, onComplete = std::move(onComplete)] {
    Actor* rider = self->_actor.Get();
    // Leaving here also skips `onComplete` and keeps the blocker on.
    if (rider == nullptr || !rider->IsAlive()) return;
    if (Vehicle::SeatData* s = self->Seat()) {
      s->CloseDoor();
      if (!takeSeat) {
        self->UnreserveVehicle();
      } else if (rider->GetDriver().get() == self.get()) {
        // Taken only while the actor still holds this very link. If it dropped or replaced the
        // link during the 0.75 s, the door closes, the seat is not taken and `onComplete` still
        // runs.
        s->takenBy = rider;
        rider->TryToDrive(*self->vehicle);
      }
    }
    if (onComplete) onComplete();
    self->SetBlocker(false);
  };
  // Targeted at the rider: the sequence dies with it.
  eng::Tweens::DelayedCall(kDoorSequence, std::move(close)).SetTarget(actor);
}
