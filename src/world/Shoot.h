#pragma once

#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "player/IHittable.h"
#include "player/IWeaponOwner.h"
#include "player/Player.h"
#include "world/Actor.h"
#include "world/BaseBehaviour.h"
#include "world/Spot.h"

// A scripted volley of an armed actor: `delay` seconds after its start it shoots at its targets
// in list order, one shot every `betweenShots` seconds (at most one a step), for `repeat` passes
// over the list (without end when negative). The n-th shot over all passes is of kind shots[n],
// a MissVector past the list's end; misses land within `missRange` of the target.
//
//   {"type": "Shoot<Spot>", "targets": [{"ref": "Spots/Pedestrian_1"}], "delay": 1,
//    "repeat": 1, "shots": [2, 1], "missRange": [1, 1, 1]}
//
// (shots by number: MissVector 0, Hit 1, Miss 2: a miss first, then an aimed shot.)
//
// A spot target is aimed at through the first hittable on it or below it (whoever it created, dead
// or alive); a spot without one passes its turn without a shot. The shot counter survives
// restarts: a volley started again (inside a patrol loop) goes on where it stopped, and a finished
// one stays finished; only the timer starts over.
template <class T>
class Shoot : public BaseBehaviour {
  ENG_OBJECT_TEMPLATE(Shoot, BaseBehaviour)

 public:
  std::vector<eng::Ref<T>> targets;
  float delay = 0.5f;
  float betweenShots = 1.0f;
  int repeat = -1;
  std::vector<Hit> shots;
  eng::Vector3 missRange{5, 5, 5};

  bool Started() const { return _started; }
  // Turns taken so far over all passes, shots or passed turns.
  int Turns() const { return _targetIndex; }

  // Takes the actor's weapon owner; an actor without one logs and does nothing until it is
  // started again.
  void StartNext(Actor& actor) override {
    _started = true;
    _progress = 0;
    _owner = dynamic_cast<IWeaponOwner*>(&actor);
    if (!_owner) {
      eng::Log::Error("Actor doesn't have a weapon! {}", actor.Name());
      return;
    }
    Aim();
  }

  void GameUpdate(Actor&, float deltaTime) override {
    IWeaponOwner* owner = _owner.Get();
    if (owner == nullptr) return;
    const float old = _progress;
    _progress = old + deltaTime;
    const bool due = old < delay ? _progress >= delay : _progress - delay >= betweenShots;
    if (due) {
      // The rest of the step's time is dropped: the next shot counts from here.
      _progress = delay;
      ShootAtTarget();
    }
    if (eng::Transform* target = GetTarget()) owner->AimAt(target);
  }

  bool IsCompleted() override {
    if (repeat < 0 || _repeats < repeat) return false;
    return _targetIndex >= static_cast<int>(targets.size());
  }

  bool IsValid() override {
    if (!CanPredefineTargets()) return true;
    if (targets.empty()) return false;
    for (const eng::Ref<T>& target : targets) {
      if (!target) return false;
    }
    return true;
  }

  // Whether the targets come from the level; a behaviour that finds its own says false.
  virtual bool CanPredefineTargets() { return true; }

  // Where the current turn's target is aimed at; none without targets, for a missing entry, or
  // for a spot with nothing hittable on it or below it.
  virtual eng::Transform* GetTarget() {
    if (targets.empty()) return nullptr;
    T* target = targets[static_cast<size_t>(_targetIndex) % targets.size()].Get();
    if (target == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Spot, T>) {
      IHittable* hittable = target->template GetComponentInChildren<IHittable>();
      return hittable != nullptr ? hittable->GetTarget() : nullptr;
    } else if constexpr (std::is_convertible_v<T*, IHittable*>) {
      return static_cast<IHittable*>(target)->GetTarget();
    } else {
      return nullptr;
    }
  }

  // The authoring check of missRange.
  static bool ValidateRange(const eng::Vector3& v) { return v.x >= 0 && v.y >= 0 && v.z >= 0; }

  static void Reflect(eng::TypeBuilder<Shoot>& t) {
    t.Field("targets", &Shoot::targets)
        .Field("delay", &Shoot::delay)
        .Field("betweenShots", &Shoot::betweenShots)
        .Field("repeat", &Shoot::repeat)
        .Field("shots", &Shoot::shots)
        .Field("missRange", &Shoot::missRange)
        .Rule("missRange has no negative component",
              [](const Shoot& s) { return ValidateRange(s.missRange); });
  }

 protected:
  // One turn: the current target is shot at with its kind, then the aim moves to the next one.
  void ShootAtTarget() {
    IWeaponOwner* owner = _owner.Get();
    if (owner == nullptr || targets.empty() || IsCompleted()) return;
    eng::Transform* target = GetTarget();
    Aim();
    const int shot = _targetIndex;
    IncreaseIndex();
    if (target == nullptr) return;
    const Hit kind = static_cast<size_t>(shot) < shots.size() ? shots[static_cast<size_t>(shot)]
                                                              : Hit::MissVector;
    owner->AimAt(target);
    owner->Shoot(kind, missRange);
    Aim();
  }

 private:
  void Aim() {
    IWeaponOwner* owner = _owner.Get();
    eng::Transform* target = GetTarget();
    if (owner != nullptr && target != nullptr) owner->AimAt(target);
  }

  void IncreaseIndex() {
    ++_targetIndex;
    _repeats = targets.empty() ? 0 : _targetIndex / static_cast<int>(targets.size());
  }

  eng::Ref<IWeaponOwner> _owner;
  // Seconds since the start, held at `delay` after each shot.
  float _progress = 0;
  int _targetIndex = 0;
  // Completed passes.
  int _repeats = 0;
  bool _started = false;
};

ENG_TYPE_NAME("Shoot<Spot>", Shoot<Spot>)
ENG_TYPE_NAME("Shoot<IHittable>", Shoot<IHittable>)
ENG_TYPE_NAME("Shoot<Player>", Shoot<Player>)
