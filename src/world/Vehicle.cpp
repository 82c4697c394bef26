/*
 * Manages a vehicle's seats, doors, smoke and its footprint in the navigation graph. Awake must
 * run first: it removes duplicate seats, builds the map that GetSeat searches and stores the
 * bounds that UpdateGraph later refreshes. Seat choice rests on two marks, reserved and takenBy;
 * FindSeat reads them without setting them, so a found seat is not yet claimed. Animation names,
 * stand values and door angles come from one table keyed by seat type.
 */
#include "world/Vehicle.h"

#include <array>
#include <optional>
#include <set>

#include "anim/ParticleSystem.h"
#include "core/The.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "nav/Pathfinder.h"
#include "physics/Collider.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "world/Actor.h"

ENG_REGISTER(Vehicle)

namespace {

constexpr float kDoorSwing = 0.2f;
constexpr float kSmokeShows = 0.67f;
constexpr float kSmokeThick = 0.34f;

// What each seat plays and how its door swings; the first row is the fallback.
struct SeatRules {
  Vehicle::Seats type;
  bool left;
  const char* enter;
  const char* exit;
  const char* killed;
  float stand;
  // Degrees about the door's up axis when open; none: the door only sounds.
  std::optional<float> doorTurn;
};

constexpr float kLeftSeated = 11;
constexpr float kRightSeated = 12;
constexpr float kDoorAngle = 55;

// The two sides mirror each other: left doors open to +55 degrees and right doors to -55.
constexpr std::array<SeatRules, 5> kSeatRules{{
    {Vehicle::Seats::Auto, false, "In_To_Car_L", "In_To_Car_L", "In_To_Car_L", 0, std::nullopt},
    {Vehicle::Seats::Driver, true, "In_To_Car_L", "From_Car_L", "Kill_In_Car_L", kLeftSeated,
     kDoorAngle},
    {Vehicle::Seats::Passanger, false, "In_To_Car_R", "From_Car_R", "Kill_In_Car_R", kRightSeated,
     -kDoorAngle},
    {Vehicle::Seats::Behind_Driver, true, "In_To_Car_L", "From_Car_L", "Kill_In_Car_L", kLeftSeated,
     kDoorAngle},
    {Vehicle::Seats::Behind_Passanger, false, "In_To_Car_R", "From_Car_R", "Kill_In_Car_R",
     kRightSeated, -kDoorAngle},
}};

const SeatRules& RulesOf(Vehicle::Seats type) {
  for (const SeatRules& rules : kSeatRules) {
    if (rules.type == type) return rules;
  }
  return kSeatRules[0];
}

// Both marks count: a seat whose actor is still on the way is reserved but not taken, and is not
// free.
bool IsFree(const Vehicle::SeatData& seat) {
  return !seat.reserved && !seat.takenBy;
}

void PlayDoorSound(const eng::Transform& door, bool open) {
  const Sounds* sounds = The::UISounds.Get();
  if (sounds == nullptr) return;
  if (SoundEffect* sound = (open ? sounds->carDoorOpen : sounds->carDoorClose).Get())
    sound->Play3D(door.Position());
}

void SwingDoor(eng::Transform& door, float angle) {
  // Ends a swing still under way, so that closing a half-open door does not leave two tweens
  // turning it. The angle is a target, not a step, so 0 is the closed position.
  eng::Tweens::KillTarget(&door);
  eng::TransformTweens::LocalRotate(door, eng::Vector3{0, angle, 0}, kDoorSwing);
}

}  // namespace

// Clears both marks, which makes the seat free again, and tells the caller whether it was the
// driver's.
bool Vehicle::SeatData::RemoveFromSeat() {
  takenBy = nullptr;
  reserved = false;
  return type == Seats::Driver;
}

bool Vehicle::SeatData::IsLeft() const {
  return RulesOf(type).left;
}

std::string_view Vehicle::SeatData::GetTriggerForSeat(bool enter) const {
  return enter ? RulesOf(type).enter : RulesOf(type).exit;
}

std::string_view Vehicle::SeatData::GetTriggerForKill() const {
  return RulesOf(type).killed;
}

float Vehicle::SeatData::GetStand(bool enter) const {
  return enter ? RulesOf(type).stand : 0.0f;
}

void Vehicle::SeatData::OpenDoor() const {
  eng::Transform* d = door.Get();
  if (d == nullptr) return;
  PlayDoorSound(*d, true);
  if (const std::optional<float> turn = RulesOf(type).doorTurn) SwingDoor(*d, *turn);
}

void Vehicle::SeatData::CloseDoor() const {
  eng::Transform* d = door.Get();
  if (d == nullptr) return;
  PlayDoorSound(*d, false);
  // Only a door that OpenDoor turns is turned back; the others just sound.
  if (RulesOf(type).doorTurn) SwingDoor(*d, 0);
}

void Vehicle::Awake() {
  std::set<Seats> seen;
  std::erase_if(seats, [this, &seen](const SeatData& seat) {
    // The first insert of a type succeeds and keeps the seat: of Driver, Passanger, Driver the
    // third is dropped.
    if (seen.insert(seat.type).second) return false;
    eng::Log::Error("Vehicle {}: a second {} seat, left out (the first is kept)", Name(),
                    eng::EnumReflection::NameOrNumber(seat.type));
    return true;
  });
  // Mapped once the list no longer changes, so the records stay where the map points.
  seatMap.clear();
  // The map holds pointers into the list, so adding or removing seats after this would leave them
  // dangling.
  for (SeatData& seat : seats)
    seatMap[seat.type] = &seat;
  _initialBounds = PathFinderBounds();
}

Vehicle::SeatData* Vehicle::GetSeat(Seats type) const {
  const auto it = seatMap.find(type);
  return it == seatMap.end() ? nullptr : it->second;
}

// Only a reserved seat without its occupant holds the vehicle back; unreserved seats do not, so a
// vehicle nobody claimed is ready.
bool Vehicle::AllReady() const {
  for (const SeatData& seat : seats) {
    if (seat.reserved && !seat.takenBy) return false;
  }
  return true;
}

bool Vehicle::HasFreeSeats() const {
  if (!_alive) return false;
  for (const SeatData& seat : seats) {
    if (IsFree(seat)) return true;
  }
  return false;
}

Vehicle::SeatData* Vehicle::FindSeat(bool ignoreDriver) {
  if (!ignoreDriver) {
    SeatData* driver = GetSeat(Seats::Driver);
    // The driver's seat goes first wherever it stands in the list; after it, list order decides.
    if (driver != nullptr && IsFree(*driver)) return driver;
  }
  for (SeatData& seat : seats) {
    if (IsFree(seat)) return &seat;
  }
  return nullptr;
}

// Prefers the wanted seat but settles for another. With Driver reserved and Passanger free, asking
// for Driver logs the clash and returns Passanger. The result is null when no seat is free.
Vehicle::SeatData* Vehicle::FindSeat(Seats wanted) {
  const std::string name = eng::EnumReflection::NameOrNumber(wanted);
  if (SeatData* seat = GetSeat(wanted)) {
    if (!seat->reserved) return seat;
    eng::Log::Error("Already reserved!: {}", name);
    return FindSeat(false);
  }
  if (SeatData* seat = FindSeat(false)) return seat;
  eng::Log::Error("Couldn't reserve seat: {}", name);
  return nullptr;
}

bool Vehicle::HasDriver() const {
  const SeatData* driver = GetSeat(Seats::Driver);
  return driver != nullptr && driver->takenBy;
}

bool Vehicle::ShouldWaitForDriver() const {
  const SeatData* driver = GetSeat(Seats::Driver);
  return _alive && driver != nullptr && driver->reserved;
}

void Vehicle::UpdateGraph(const eng::Bounds& bounds) {
  // The new place and the one left behind both need a refresh, or the graph would keep the vehicle
  // where it no longer is. The old bounds are replaced last, ready for the next move.
  eng::Pathfinder::UpdateGraphs(bounds);
  eng::Pathfinder::UpdateGraphs(_initialBounds);
  _initialBounds = bounds;
}

void Vehicle::OnArrived() {
  for (const SeatData& seat : seats) {
    if (Actor* occupant = seat.takenBy.Get()) occupant->OnVehicleArrived();
  }
}

void Vehicle::FreeOccupants() {
  for (SeatData& seat : seats) {
    Actor* occupant = seat.takenBy.Get();
    if (occupant == nullptr) continue;
    // The occupant is told while the seat still names it, and only then is the seat cleared. A
    // seat reserved by someone not yet inside is skipped and keeps its reservation.
    occupant->OnVehicleArrived();
    seat.RemoveFromSeat();
  }
}

void Vehicle::ToggleSmoke(eng::Transform* holder, float healthLeft, float multiplier, bool active) {
  if (holder == nullptr || holder->ChildCount() == 0) return;
  eng::GameObject* smoke = holder->GetChild(0)->GetGameObject();
  if (!active) {
    smoke->SetActive(false);
    return;
  }
  // At 0.5 the smoke shows with its emission unchanged; at 0.3 the multiplier applies too. Above
  // the limit nothing is hidden: only a call with active false does that.
  if (healthLeft < kSmokeShows) smoke->SetActive(true);
  if (healthLeft >= kSmokeThick) return;
  if (auto* particles = holder->GetGameObject()->GetComponentInChildren<eng::ParticleSystem>(true))
    particles->SetEmissionRateMultiplier(multiplier);
}

eng::Bounds Vehicle::Enclosing(const std::vector<eng::Collider*>& colliders,
                               const eng::Vector3& fallback) {
  eng::Bounds bounds(fallback, eng::Vector3::zero());
  bool any = false;
  for (const eng::Collider* collider : colliders) {
    const eng::Bounds b = collider->WorldBounds();
    if (any) {
      bounds.Encapsulate(b);
    } else {
      // The first box replaces the starting point instead of growing from it: with the fallback at
      // x 0 and one collider from 10 to 12, the result spans 10 to 12, not 0 to 12. Without
      // colliders, an empty box at the fallback is returned.
      bounds = b;
      any = true;
    }
  }
  return bounds;
}
