#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "world/ActorBehaviour.h"
#include "world/Character.h"
#include "world/Interruption.h"
#include "world/Vehicle.h"

class Mover;
class VehicleDriver;

// Every computer-controlled person of a level: its life and mental state, one behaviour list per
// mental state with the index reached in each, the path mover, the running interruption and what
// it turns towards. The AI director steps it (GameUpdate) while the level runs; the engine's
// per-frame call does not.
//
// The delayed calls and tweens an actor starts target it (or its body), so they die with it.
class Actor : public eng::Behaviour {
  ENG_OBJECT(Actor, eng::Behaviour)

 public:
  enum class State : int32_t { Standing = 0, Calculating = 1, Moving = 2, Aiming = 3, Dead = 4 };
  enum class MentalState : int32_t { Calm = 0, Confused = 1, Alerted = 2 };
  enum class DeathCause : int32_t { Body = 0, Headshot = 1, Explosion = 2, Fall = 3, Force = 4 };

  // The hearing radius, in world units.
  static constexpr float default_radius = 2.0f;

  // Told 0 on death, 1 when the AI starts, 2 when the actor becomes alerted; one listener.
  std::function<void(int)> updateState;

  State CurrentState() const { return _state; }
  MentalState Mental() const { return _mentalState; }
  // The mental state counted while seated, applied when the actor leaves its vehicle.
  MentalState DriverMental() const { return _driverState; }
  DeathCause CauseOfDeath() const { return _cause; }
  ::Character* GetCharacter() const { return _character.Get(); }
  Mover* GetMover() const { return _mover.Get(); }
  bool Ready() const { return _ready; }
  bool Running() const { return _running; }
  float DefaultSpeed() const { return _defaultSpeed; }
  const Interruption* CurrentInterruption() const { return _interruption.get(); }
  // The index reached in a mental state's list (0 before it is first visited).
  int BehaviourIndex(MentalState state) const;

  // Installs the spot's three lists: the calm list gets a fallback wait and a raise of the
  // mental state appended (so an actor that runs out of calm behaviours waits, then becomes
  // confused), the stand pose is set and the first calm behaviour initialised. Nothing without a
  // component.
  void SetBehaviours(ActorBehaviour* behaviours);
  virtual void StartAI();
  // One step: the interruption (which, while it runs, holds everything else), the mover, the
  // current behaviour and the final turn.
  void GameUpdate(float deltaTime);
  // Null when the current mental state's list is missing or empty or has been run past its end.
  BaseBehaviour* GetCurrentBehaviour() const;

  void IncreaseMentalState();
  virtual bool CanHear(const eng::Vector3& point) const;
  // Finishes the running interruption first.
  void Interrupt(std::unique_ptr<Interruption> interruption);

  void MoveTo(const eng::Vector3& point);
  void MoveTo(const std::vector<eng::Vector3>& points);
  void Stop();
  void UpdateState(State state);
  void RotateTowards(eng::Transform* target) { _focusTarget = target; }
  eng::Transform* FocusTarget() const { return _focusTarget.Get(); }
  void SetDefaultSpeed(float speed) { _defaultSpeed = speed; }
  void SetMoveType(float type) { _moveType = type; }
  void SetToRun(bool run) { _running = run; }
  void SetAnimation(::Character::AnimationType type);
  void SetFloat(std::string_view name, float value);
  void DOFloat(const std::string& name, float value, float duration);
  void SetTrigger(std::string_view name);
  // "Weapon_Variation" for the poses that need another weapon hold, then "Stand_Type".
  void SetFloatStand(float value);
  virtual bool CanMove() const { return true; }
  // Enemies and bosses: their deaths count for slow motion.
  virtual bool IsEnemy() const { return false; }

  virtual void SetDead(DeathCause cause);
  virtual void PlayDead();
  // The actor's object goes 0.1 s later.
  virtual void Destroy();
  bool IsAlive() const { return _state != State::Dead; }
  // Not while the actor sits in its vehicle seat.
  void ToggleRagdoll(bool on, bool explosion);

  // Vehicles. The actor holds a seat link while it has reserved or taken a seat; it is seated
  // while the link's seat is taken. A seated actor is not moved by its mover, ignores
  // interruptions, does not turn to its focus, hears nothing and keeps its mental-state raises
  // until it leaves.
  // The existing link, or a new one for this vehicle and seat.
  VehicleDriver& GetDriverObject(Vehicle& vehicle, Vehicle::SeatData& seat);
  // Nothing without a seat.
  void ReserveSeat(Vehicle& vehicle, Vehicle::SeatData* seat);
  // Placed at the seat facing its way, then in (animated: door and enter animation). Nothing
  // without a seat.
  void EnterVehicle(Vehicle& vehicle, Vehicle::SeatData* seat, bool animate);
  // Leaves the seat (OnExitCar when out), or drops a seat only reserved.
  void ExitVehicle();
  void OnExitCar();
  // Frees the seat and drops the link; a driver seat left under way makes everyone leave.
  void UnreserveVehicle();
  // The vehicle arrived (or makes everyone leave): the current behaviour's path has ended.
  void OnVehicleArrived();
  // Seated: the engine starts when the vehicle waits for its driver, otherwise the actor leaves
  // and its current behaviour completes.
  void TryToDrive(Vehicle& vehicle);
  // The current behaviour completes once the vehicle no longer waits for a driver and is to be
  // left.
  void CheckForDriver(Vehicle& vehicle);
  // Seated: the link's seat is taken.
  bool IsDriving() const;
  // The link's seat is taken by this actor.
  bool InVehicle() const;
  bool HasCarSet() const { return _driver != nullptr; }
  // The link's seat, or null.
  Vehicle::SeatData* GetSeatReserved() const;
  // The seat link; null without one. A sequence of the link holds it past the actor's release.
  const std::shared_ptr<VehicleDriver>& GetDriver() const { return _driver; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void OnStopped();
  virtual void FinalUpdate(float deltaTime);

 private:
  BehaviourList* List(MentalState state) const;
  void OnMentalStateChanged();
  void OnPathFound();
  // Frees the link's seat and drops the link; a freed driver seat makes everyone leave, unless
  // `onlyWhileDriveLeft` and the vehicle is not to be left under way.
  void ReleaseSeat(bool onlyWhileDriveLeft);

  eng::Ref<Mover> _mover;
  eng::Ref<::Character> _character;
  eng::Ref<eng::Transform> _focusTarget;
  std::unique_ptr<Interruption> _interruption;
  State _state = State::Standing;
  MentalState _mentalState = MentalState::Calm;
  DeathCause _cause = DeathCause::Body;
  std::map<MentalState, int> _behaviorIndexes;
  // The lists are the spot's component's own.
  eng::Ref<ActorBehaviour> _behaviours;
  float _defaultSpeed = 1.0f;
  bool _running = false;
  float _moveType = 0.0f;
  bool _ready = false;
  std::shared_ptr<VehicleDriver> _driver;
  MentalState _driverState = MentalState::Calm;
  eng::Connection _pathFound;
  eng::Connection _pathEnded;
};
