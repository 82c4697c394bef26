#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Bounds.h"

class Actor;

namespace eng {
class Collider;
}  // namespace eng

// Everything an actor can ride (cars, helicopters): its seats, which actors first reserve (while
// they walk to them) and then take (when they sit), and the vehicle's answers to its riders. The
// vehicle waits for its reserved riders and tells its occupants when it arrives.
//
// Seat records live in `seats` for the vehicle's whole life (they are never added or removed
// after creation), so a rider's link may point at one while the vehicle exists.
class Vehicle : public eng::Behaviour {
  ENG_OBJECT(Vehicle, eng::Behaviour)

 public:
  enum class Seats : int32_t {
    Auto = 0,
    Driver = 1,
    Passanger = 2,
    Behind_Driver = 3,
    Behind_Passanger = 4
  };

  // One seat: where its rider sits, the door that swings for it (none for an open seat), and
  // whether an actor has claimed it or sits in it. The driver's side is the left side; an `Auto`
  // seat (and a value naming no seat) takes the fallbacks: the left enter trigger for every
  // sequence, no seated pose, a door that only sounds.
  struct SeatData {
    Seats type = Seats::Auto;
    eng::Ref<eng::Transform> seat;
    eng::Ref<eng::Transform> door;
    bool reserved = false;
    eng::Ref<Actor> takenBy;

    // Frees the seat; true when it is the driver seat.
    bool RemoveFromSeat();
    bool IsLeft() const;
    std::string_view GetTriggerForSeat(bool enter) const;
    std::string_view GetTriggerForKill() const;
    // The rider's stand value while seated; 0 when leaving.
    float GetStand(bool enter) const;
    // The door sounds and swings open (closed) over 0.2 s of scaled time; nothing without a door.
    void OpenDoor() const;
    void CloseDoor() const;

    // Whether a seat is reserved or taken is the game's own state, never authored.
    static void Reflect(eng::TypeBuilder<SeatData>& t) {
      t.Field("type", &SeatData::type)
          .Field("seat", &SeatData::seat)
          .Field("door", &SeatData::door);
    }
  };

  std::vector<SeatData> seats;
  // The riders' animator float "In_Car_Hight": this vehicle's seat height.
  float higherSeat = 0;

  // Under way: set by the engine switch, take-off and landing.
  bool Driving() const { return _driving; }
  // The seat of that type, or null.
  SeatData* GetSeat(Seats type) const;

  // Every reserved seat is taken (true with no reservations).
  bool AllReady() const;
  // Alive, with a seat neither reserved nor taken.
  bool HasFreeSeats() const;
  // The driver seat when it is free and wanted, else the first free seat in authored order.
  SeatData* FindSeat(bool ignoreDriver);
  // The wanted seat unless it is reserved; otherwise (logged) the first free one, driver first.
  SeatData* FindSeat(Seats wanted);
  virtual bool HasDriver() const;
  // Alive, with a reserved driver seat.
  bool ShouldWaitForDriver() const;
  bool IsVehicleAvailable() const { return _alive; }
  // Whether riders get out when the driver seat is left while under way.
  virtual bool ShouldLeaveWhileDrive() const { return true; }
  // Re-scans the path-finding grid over the space left and the space now taken; `bounds`
  // becomes the space taken.
  virtual void UpdateGraph(const eng::Bounds& bounds);
  // Every occupant is told, in seat order (its behaviour's path has ended).
  virtual void OnArrived();
  virtual void ToggleEngine(bool on) = 0;
  // Stops and makes everyone leave.
  virtual void ForceExit() = 0;

  static void Reflect(eng::TypeBuilder<Vehicle>& t) {
    t.Field("seats", &Vehicle::seats).Field("higherSeat", &Vehicle::higherSeat);
  }

 protected:
  Vehicle() = default;

  // Maps the seats by type (a second seat of one type is logged and dropped: the first is kept)
  // and records the space the vehicle blocks.
  void Awake() override;
  // The space the vehicle blocks in the path-finding grid.
  virtual eng::Bounds PathFinderBounds() const = 0;
  // The end of a forced exit: each occupant, in seat order, is told again that its ride has
  // ended and its seat is freed.
  void FreeOccupants();
  // The smoke of a damaged vehicle (the holder's first child): hidden when not active; shown
  // below two thirds of the health, and below a third its particles thicken by `multiplier`.
  static void ToggleSmoke(eng::Transform* holder, float healthLeft, float multiplier, bool active);
  // The smallest box around the colliders; an empty one at `fallback` without any.
  static eng::Bounds Enclosing(const std::vector<eng::Collider*>& colliders,
                               const eng::Vector3& fallback);

  // The seats by type, filled at creation; the records are those of `seats`.
  std::map<Seats, SeatData*> seatMap;
  // Cleared when the vehicle is destroyed (blown up, crashed).
  bool _alive = true;
  eng::Bounds _initialBounds;
  bool _driving = false;
};
