/*
 * Runs one character's AI as a list of behaviours per mental state, with an index into each list.
 * GameUpdate gives an interruption priority, then steps the mover and the current behaviour, and
 * moves on when that behaviour completes. Movement is asynchronous: MoveTo hands points to the
 * mover, whose events come back through OnPathFound and OnStopped. Raised alertness switches to
 * another list, though for a driver it is stored until the vehicle is left. SetBehaviours must
 * come before StartAI, which starts the first behaviour it prepared.
 */
#include "world/Actor.h"

#include <cmath>

#include "core/GameEvents.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "math/Quaternion.h"
#include "monetization/TelvKit.h"
#include "nav/PathSmoother.h"
#include "nav/Seeker.h"
#include "physics/Rigidbody.h"
#include "tween/Tweens.h"
#include "world/Alert.h"
#include "world/BlockerInterruption.h"
#include "world/IncreaseAlertState.h"
#include "world/Mover.h"
#include "world/VehicleDriver.h"
#include "world/Wait.h"

ENG_REGISTER(Actor)

namespace {

constexpr float kRunFactor = 1.5f;
constexpr float kFocusTurnFactor = 2.0f;
constexpr float kDestroyDelay = 0.1f;

}  // namespace

void Actor::Awake() {
  // An actor always walks: it brings its mover, and the mover its path search, when missing.
  if (GetComponent<eng::Seeker>() == nullptr) GetGameObject()->AddComponent<eng::Seeker>();
  if (GetComponent<eng::PathSmoother>() == nullptr)
    GetGameObject()->AddComponent<eng::PathSmoother>();
  Mover* mover = GetComponent<Mover>();
  if (mover == nullptr) mover = GetGameObject()->AddComponent<Mover>();
  _mover = mover;
  _character = GetComponentInChildren<::Character>();
  // Raised last, so listeners receive an actor whose mover and character are already looked up.
  GameEvents::onActorCreated.Raise(this);
}

void Actor::OnEnable() {
  if (Mover* mover = _mover.Get()) {
    _pathFound = mover->onPathFound.Subscribe(this, [this] { OnPathFound(); });
    _pathEnded = mover->onPathEnded.Subscribe(this, [this] { OnStopped(); });
  }
}

void Actor::OnDisable() {
  _pathFound.Disconnect();
  _pathEnded.Disconnect();
}

void Actor::OnDestroy() {
  eng::Tweens::KillTarget(this);
  // A rider removed without dying must not leave its vehicle waiting for it.
  if (_driver) _driver->UnreserveVehicle();
}

int Actor::BehaviourIndex(MentalState state) const {
  const auto it = _behaviorIndexes.find(state);
  return it == _behaviorIndexes.end() ? 0 : it->second;
}

// Returns a pointer into the behaviours object, not a copy, and null until SetBehaviours has run
// with a non-null argument.
BehaviourList* Actor::List(MentalState state) const {
  ActorBehaviour* behaviours = _behaviours.Get();
  if (behaviours == nullptr) return nullptr;
  switch (state) {
    case MentalState::Calm:
      return &behaviours->calm;
    case MentalState::Confused:
      return &behaviours->confused;
    case MentalState::Alerted:
      return &behaviours->alert;
  }
  return nullptr;
}

void Actor::SetBehaviours(ActorBehaviour* behaviours) {
  if (behaviours == nullptr) return;
  _behaviours = behaviours;
  float stand = 1.0f;
  for (const auto& behaviour : behaviours->calm) {
    // The last Wait in the calm list decides the stand pose; without one it stays 1.
    if (const auto* wait = dynamic_cast<const Wait*>(behaviour.get())) stand = wait->animation;
  }
  auto fallback = std::make_unique<Wait>();
  fallback->animation = stand;
  fallback->time = TelvKit::gameConfig().gameplay_enemies_alerted_state_fallback_time;
  // A calm list of two grows to four, with the fallback wait at index 2 and IncreaseAlertState at
  // 3. This also guarantees an element for front() below when the list was empty.
  behaviours->calm.push_back(std::move(fallback));
  behaviours->calm.push_back(std::make_unique<IncreaseAlertState>());
  _behaviorIndexes = {
      {MentalState::Calm, 0}, {MentalState::Confused, 0}, {MentalState::Alerted, 0}};
  SetAnimation(::Character::AnimationType::Stand);
  SetFloatStand(behaviours->GetInitialAnimation());
  behaviours->calm.front()->Initialize(*this);
}

void Actor::StartAI() {
  _ready = true;
  if (updateState) updateState(1);
  if (BaseBehaviour* behaviour = GetCurrentBehaviour()) behaviour->StartNext(*this);
}

BaseBehaviour* Actor::GetCurrentBehaviour() const {
  const BehaviourList* list = List(_mentalState);
  const auto index = _behaviorIndexes.find(_mentalState);
  // An index equal to the list's size is the normal end state: after the last behaviour there is
  // no current one, and callers skip their call.
  if (list == nullptr || index == _behaviorIndexes.end() || index->second < 0 ||
      static_cast<size_t>(index->second) >= list->size())
    return nullptr;
  return (*list)[static_cast<size_t>(index->second)].get();
}

void Actor::GameUpdate(float deltaTime) {
  if (!IsAlive()) return;
  if (_interruption) {
    _interruption->Update(deltaTime, *this);
    // Update receives the actor and may replace or clear the interruption, so the pointer is
    // tested again. One that finishes here lets the rest of the step run at once.
    if (_interruption && _interruption->done) _interruption.reset();
  }
  if (_interruption) return;
  if (Mover* mover = _mover.Get(); mover != nullptr && !IsDriving()) mover->GameUpdate(deltaTime);
  if (BaseBehaviour* behaviour = GetCurrentBehaviour()) {
    const MentalState stepped = _mentalState;
    behaviour->GameUpdate(*this, deltaTime);
    // A behaviour that changed the mental state (or killed the actor) in its step belongs to a
    // list the actor has left.
    if (IsAlive() && _mentalState == stepped && behaviour->IsCompleted()) {
      if (auto index = _behaviorIndexes.find(_mentalState); index != _behaviorIndexes.end()) {
        // Only one advance per step: from index 0 of three it goes to 1, and the new behaviour
        // gets its first GameUpdate in the next step.
        ++index->second;
        if (BaseBehaviour* next = GetCurrentBehaviour()) next->StartNext(*this);
      }
    }
  }
  if (IsAlive()) FinalUpdate(deltaTime);
}

void Actor::FinalUpdate(float deltaTime) {
  const eng::Transform* target = _focusTarget.Get();
  if (target == nullptr || _state == State::Moving || IsDriving()) return;
  Mover* mover = _mover.Get();
  if (mover == nullptr) return;
  const eng::Vector3 position = GetTransform()->Position();
  eng::Vector3 look = target->Position();
  // Levelling the target's height with the actor's keeps the turn horizontal.
  look.y = position.y;
  mover->LookAt(deltaTime, look - position, kFocusTurnFactor);
}

void Actor::IncreaseMentalState() {
  if (!IsAlive() || _mentalState == MentalState::Alerted || _driverState == MentalState::Alerted)
    return;
  if (_driver) {
    if (IsDriving()) {
      // Kept apart from _mentalState so the list being driven through stays current; OnExitCar
      // applies it. The check at the top keeps both values from stepping past Alerted.
      _driverState = static_cast<MentalState>(static_cast<int32_t>(_driverState) + 1);
      return;
    }
    // Alarmed on its way to a seat: it gives the seat up and stands on its own.
    _driver->Constrain(false);
    ReleaseSeat(false);
  }
  _mentalState = static_cast<MentalState>(static_cast<int32_t>(_mentalState) + 1);
  OnMentalStateChanged();
}

void Actor::OnMentalStateChanged() {
  // Stop comes first so the old list's movement does not run on into the new behaviour.
  Stop();
  if (BaseBehaviour* behaviour = GetCurrentBehaviour()) behaviour->StartNext(*this);
  // Read by OnPathFound: outside Calm a path is run at 1.5 times the default speed.
  _running = _mentalState != MentalState::Calm;
  if (_mentalState == MentalState::Alerted && updateState) updateState(2);
  if (_mentalState == MentalState::Confused) {
    // While this interruption plays, GameUpdate steps neither the mover nor the behaviour just
    // started, so the alert pause comes before both.
    if (const auto* alert = dynamic_cast<const Alert*>(GetCurrentBehaviour()))
      Interrupt(
          std::make_unique<BlockerInterruption>(*this, alert->wait, ::Character::trigger_alert));
  }
}

bool Actor::CanHear(const eng::Vector3& point) const {
  if (!IsAlive() || IsDriving()) return false;
  // Strictly less: an actor exactly default_radius away hears nothing.
  return eng::Vector3::Distance(GetTransform()->Position(), point) < default_radius;
}

void Actor::Interrupt(std::unique_ptr<Interruption> interruption) {
  if (interruption == nullptr || IsDriving()) return;
  // Only one interruption is held; the old one finishes before the assignment below destroys it.
  if (_interruption) _interruption->Finish(*this);
  _interruption = std::move(interruption);
  _interruption->Play(*this);
}

void Actor::MoveTo(const eng::Vector3& point) {
  MoveTo(std::vector<eng::Vector3>{point});
}

void Actor::MoveTo(const std::vector<eng::Vector3>& points) {
  if (!IsAlive()) return;
  if (!CanMove()) {
    // Reported as a finished path, so the behaviour that asked is not left waiting for a mover
    // event that never comes.
    OnStopped();
    return;
  }
  _state = State::Calculating;
  if (Mover* mover = _mover.Get()) mover->SetSearchOptions(points, true);
}

void Actor::Stop() {
  if (Mover* mover = _mover.Get()) mover->Stop();
  UpdateState(State::Standing);
}

void Actor::UpdateState(State state) {
  // Keeps a death from being overwritten, for example by the Stop that AIDirector calls while the
  // kill event is raised.
  if (IsAlive()) _state = state;
}

void Actor::OnPathFound() {
  Mover* mover = _mover.Get();
  if (_running) {
    SetFloat(::Character::float_move, 1.0f);
    if (mover != nullptr) mover->SetSpeed(kRunFactor * _defaultSpeed);
  } else {
    SetFloat(::Character::float_move, _moveType);
    if (mover != nullptr) mover->SetSpeed(_defaultSpeed);
  }
  SetAnimation(::Character::AnimationType::Move);
  UpdateState(State::Moving);
}

void Actor::OnStopped() {
  UpdateState(State::Standing);
  if (BaseBehaviour* behaviour = GetCurrentBehaviour()) behaviour->OnPathFinished(*this);
}

void Actor::SetAnimation(::Character::AnimationType type) {
  if (::Character* character = _character.Get()) character->SwitchAnimationTo(type);
}

void Actor::SetFloat(std::string_view name, float value) {
  if (name.empty()) return;
  if (::Character* character = _character.Get()) character->SetFloat(name, value);
}

void Actor::DOFloat(const std::string& name, float value, float duration) {
  if (::Character* character = _character.Get()) character->DOFloat(name, value, duration);
}

void Actor::SetTrigger(std::string_view name) {
  if (::Character* character = _character.Get()) character->SetTrigger(name);
}

void Actor::SetFloatStand(float value) {
  // Value 11 sends variation 3 and stand 11; a value outside the three below, such as 5, resets
  // the variation to 0.
  float variation = 0.0f;
  if (eng::Mathf::Approximately(value, 14.0f)) {
    variation = 1.0f;  // lying sniper
  } else if (eng::Mathf::Approximately(value, 11.0f)) {
    variation = 3.0f;  // seated in a car, right
  } else if (eng::Mathf::Approximately(value, 12.0f)) {
    variation = 2.0f;  // seated in a car, left
  }
  SetFloat(::Character::float_weapon_variation, variation);
  SetFloat(::Character::float_stand, value);
}

void Actor::SetDead(DeathCause cause) {
  if (updateState) updateState(0);
  _cause = cause;
  // Set before the event, so listeners already find the actor dead.
  _state = State::Dead;
  GameEvents::onActorKilled.Raise(this);
  PlayDead();
}

void Actor::PlayDead() {
  ::Character* character = _character.Get();
  // A body in its seat keeps its layer until it falls off.
  if (character != nullptr && !InVehicle()) {
    const int environment = eng::ProjectSettings::NameToLayer("Environment");
    for (const eng::Ref<eng::Rigidbody>& body : character->GetRigidBodies()) {
      if (body) body->GetGameObject()->SetLayer(environment);
    }
  }
  // Comes last because it drops _driver, which InVehicle above reads.
  UnreserveVehicle();
}

void Actor::Destroy() {
  eng::Destroy(GetGameObject(), kDestroyDelay);
}

void Actor::ToggleRagdoll(bool on, bool) {
  if (InVehicle()) return;
  if (::Character* character = _character.Get()) character->ToggleRagdoll(on, false);
}

VehicleDriver& Actor::GetDriverObject(Vehicle& vehicle, Vehicle::SeatData& seat) {
  // An existing driver is returned unchanged, so the arguments count only for the first call of a
  // ride.
  if (!_driver) _driver = std::make_shared<VehicleDriver>(*this, vehicle, seat);
  return *_driver;
}

void Actor::ReserveSeat(Vehicle& vehicle, Vehicle::SeatData* seat) {
  if (seat == nullptr) return;
  GetDriverObject(vehicle, *seat).ReserveSeat(seat);
}

void Actor::EnterVehicle(Vehicle& vehicle, Vehicle::SeatData* seat, bool animate) {
  if (seat == nullptr) return;
  if (const eng::Transform* place = seat->seat.Get())
    GetTransform()->SetPositionAndRotation(place->Position(),
                                           eng::Quaternion::LookRotation(place->Forward()));
  GetDriverObject(vehicle, *seat).Enter(animate, nullptr);
}

void Actor::ExitVehicle() {
  if (!_driver) return;
  const Vehicle::SeatData* seat = _driver->Seat();
  if (seat != nullptr && seat->reserved && seat->takenBy.Get() != this) {
    // Still getting in: the seat is given up and the rider let go where it stands.
    _driver->Constrain(false);
    UnreserveVehicle();
    return;
  }
  // The exit may complete after the actor is gone, so the callback holds a Ref.
  _driver->Exit([self = eng::Ref<Actor>(this)] {
    if (Actor* actor = self.Get()) actor->OnExitCar();
  });
}

void Actor::OnExitCar() {
  // Completing the drive makes GameUpdate advance the list, unless the stored alertness below
  // switches to another list first.
  if (BaseBehaviour* behaviour = GetCurrentBehaviour();
      behaviour != nullptr && behaviour->IsDrive())
    behaviour->Complete();
  // A calm actor that reached Confused at the wheel becomes Confused here; one that was not
  // alarmed keeps its state.
  if (_mentalState < _driverState) {
    _mentalState = _driverState;
    OnMentalStateChanged();
  }
  _driver.reset();
}

void Actor::UnreserveVehicle() {
  ReleaseSeat(true);
}

// With true, ForceExit is called only if the vehicle's ShouldLeaveWhileDrive holds; with false, as
// for an actor alarmed on its way to a seat, it is called regardless. Either way RemoveFromSeat
// must succeed first.
void Actor::ReleaseSeat(bool onlyWhileDriveLeft) {
  if (!_driver) return;
  // Dropped first: the riders told to leave may reach this actor again.
  const std::shared_ptr<VehicleDriver> driver = std::move(_driver);
  Vehicle::SeatData* seat = driver->Seat();
  if (seat == nullptr || !seat->RemoveFromSeat()) return;
  Vehicle* vehicle = driver->GetVehicle();
  if (!onlyWhileDriveLeft || vehicle->ShouldLeaveWhileDrive()) vehicle->ForceExit();
}

void Actor::OnVehicleArrived() {
  if (BaseBehaviour* behaviour = GetCurrentBehaviour()) behaviour->OnPathFinished(*this);
}

// If the vehicle waits for its driver, the engine starts and the current behaviour goes on;
// otherwise the actor gives up its place and the behaviour is completed.
void Actor::TryToDrive(Vehicle& vehicle) {
  if (vehicle.ShouldWaitForDriver()) {
    vehicle.ToggleEngine(true);
    return;
  }
  if (_driver) _driver->Constrain(false);
  ExitVehicle();
  if (BaseBehaviour* behaviour = GetCurrentBehaviour()) behaviour->Complete();
}

// Lets the list go on only when the vehicle does not wait for a driver and ShouldLeaveWhileDrive
// holds.
void Actor::CheckForDriver(Vehicle& vehicle) {
  if (vehicle.ShouldWaitForDriver() || !vehicle.ShouldLeaveWhileDrive()) return;
  if (BaseBehaviour* behaviour = GetCurrentBehaviour()) behaviour->Complete();
}

bool Actor::IsDriving() const {
  return _driver && _driver->IsDriving();
}

bool Actor::InVehicle() const {
  const Vehicle::SeatData* seat = GetSeatReserved();
  // A seat merely reserved does not count: it must be taken by this actor, so one still on its way
  // in is treated as outside.
  return seat != nullptr && seat->takenBy.Get() == this;
}

Vehicle::SeatData* Actor::GetSeatReserved() const {
  return _driver ? _driver->Seat() : nullptr;
}
