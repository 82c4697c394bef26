#pragma once

#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "world/Vehicle.h"

class Actor;

// An actor's link to the one vehicle seat it has reserved or taken: it plays the enter, exit and
// killed-in-seat sequences (door, animator, seat constraint). The actor makes it on first need
// and drops it when it leaves; a sequence under way keeps the link alive and dies with the actor.
//
// The sequences run on scaled time: the door swings for 0.2 s and closes 0.75 s after it opened.
class VehicleDriver : public std::enable_shared_from_this<VehicleDriver> {
 public:
  VehicleDriver(Actor& actor, Vehicle& vehicle, Vehicle::SeatData& seat);

  Actor* GetActor() const { return _actor.Get(); }
  Vehicle* GetVehicle() const { return vehicle.Get(); }
  // The seat the link was made for; null once the vehicle is gone.
  Vehicle::SeatData* Seat() const;

  // Marks the given seat reserved; the link keeps its own seat.
  void ReserveSeat(Vehicle::SeatData* seat);
  // The link's seat is taken.
  bool IsDriving() const;
  // Frees the link's seat.
  void UnreserveVehicle();
  // Hooked, the actor moves and turns with its seat; unhooked, it stands on its own.
  void Constrain(bool hook);

  // The actor already stands at the seat, facing its way. It is held there in its seated pose;
  // without animation it takes the seat at once, with it the enter animation and the door play
  // and the seat is taken when the door closes.
  void Enter(bool animate, std::function<void()> onEntered);
  // The actor is let go and the exit animation and door play; the seat stays taken until the
  // door closes, then `onExit` runs.
  void Exit(std::function<void()> onExit);
  // Killed in the seat: the door opens, the killed animation plays and the seat is freed at once;
  // `delay` seconds later (0: at once) the body is let go and `onComplete` runs.
  void FallOff(std::function<void()> onComplete, float delay);
  // The door opens and closes 0.75 s later, when the seat is taken (or freed without
  // `takeSeat`) and `onComplete` runs. An actor killed meanwhile leaves the door open and the
  // seat as it was.
  void OpenVehicleDoor(bool takeSeat, std::function<void()> onComplete);

 private:
  void SetBlocker(bool on) const;

  eng::Ref<Actor> _actor;
  eng::Ref<Vehicle> vehicle;
  // One of the vehicle's own records, valid while the vehicle lives.
  Vehicle::SeatData* seat;
};
