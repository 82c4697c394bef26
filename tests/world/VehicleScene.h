#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "world/ActorScene.h"
#include "world/BezierSpline.h"
#include "world/Car.h"
#include "world/Vehicle.h"
#include "world/Wait.h"

namespace test {

// The least a vehicle can be: it records its engine switches and forced exits, and a forced exit
// tells its occupants and frees their seats, as a car's does.
class TestVehicle : public Vehicle {
  ENG_OBJECT(TestVehicle, Vehicle)

 public:
  std::vector<bool> engine;
  int forcedExits = 0;

  void ToggleEngine(bool on) override {
    engine.push_back(on);
    _driving = on;
  }
  void ForceExit() override {
    ++forcedExits;
    OnArrived();
    for (SeatData& seat : seats)
      seat.RemoveFromSeat();
  }
  void Wreck() { _alive = false; }

 protected:
  eng::Bounds PathFinderBounds() const override {
    return eng::Bounds(GetTransform()->Position(), {2, 2, 4});
  }
};

// Vehicles with a seat (and a door, unless open) per seat type, each seat a metre apart along x.
class VehicleScene : public ActorScene {
 protected:
  using Seats = Vehicle::Seats;
  using Mental = Actor::MentalState;

  // The ground a ride goes over: a yard of 60 with no points of interest, and the game's
  // resource registry.
  void MakeRideYard() {
    MakeYard(60);
    MakePoints({});
    CreateRegistry();
  }

  static TestVehicle* MakeVehicle(const std::vector<Vehicle::Seats>& types, bool doors = true,
                                  const eng::Vector3& position = {10, 0, 10}) {
    eng::GameObject* obj = eng::GameObject::Create("Car");
    obj->SetActive(false);
    obj->GetTransform()->SetPosition(position);
    auto* vehicle = obj->AddComponent<TestVehicle>();
    vehicle->higherSeat = 0.4f;
    float x = 0;
    for (const Vehicle::Seats type : types) {
      const std::string name(eng::EnumReflection::Name(type));
      eng::Transform* seat =
          eng::GameObject::Create("Seat_" + name, obj->GetTransform())->GetTransform();
      seat->SetLocalPosition({x, 0.5f, 0});
      Vehicle::SeatData data;
      data.type = type;
      data.seat = seat;
      if (doors)
        data.door = eng::GameObject::Create("Door_" + name, obj->GetTransform())->GetTransform();
      vehicle->seats.push_back(data);
      x += 1;
    }
    obj->SetActive(true);  // creation maps the seats
    return vehicle;
  }

  // A path through the control points (3 per curve, plus one), in world space.
  static BezierSpline* MakeSpline(std::vector<eng::Vector3> points, bool loop = false) {
    auto* spline = eng::GameObject::Create("Path")->AddComponent<BezierSpline>();
    spline->points = std::move(points);
    spline->loop = loop;
    return spline;
  }

  // How a test car drives.
  struct Tuning {
    float maxSpeed = 1;
    float acceleration = 0.2f;
    float deceleration = 0.5f;
    int life = 200;
  };

  // The shipped car on `path` (none: where it is made), tuned before it is created, as content
  // tunes it.
  static Car* MakeCar(BezierSpline* path, const Tuning& tuning) {
    eng::GameObject* holder = eng::GameObject::Create("Garage");
    holder->SetActive(false);
    auto* car = eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/Vehicles/Car"),
                                 holder->GetTransform())
                    ->GetComponent<Car>();
    car->path = path;
    car->maxSpeed = tuning.maxSpeed;
    car->acceleration = tuning.acceleration;
    car->deceleration = tuning.deceleration;
    car->life = tuning.life;
    holder->SetActive(true);
    return car;
  }

  using Behaviours = std::vector<std::unique_ptr<BaseBehaviour>>;

  template <class... B>
  static Behaviours Of(std::unique_ptr<B>... behaviours) {
    Behaviours list;
    (list.push_back(std::move(behaviours)), ...);
    return list;
  }

  // An actor at `at` whose calm list is `behaviours`, then a long wait, walking 4 units a
  // second; its AI started.
  static Actor* Rider(const eng::Vector3& at, Behaviours behaviours) {
    ActorBehaviour* lists = MakeLists();
    for (auto& b : behaviours)
      lists->calm.push_back(std::move(b));
    auto wait = std::make_unique<Wait>();
    wait->time = 60;
    lists->calm.push_back(std::move(wait));
    Actor* actor = MakeActor(at, lists);
    actor->SetDefaultSpeed(4);
    actor->StartAI();
    return actor;
  }

  // Seated at once, as a level that starts with its riders in place.
  static void Seat(Actor& actor, Vehicle& vehicle, Vehicle::Seats type) {
    Vehicle::SeatData* seat = vehicle.GetSeat(type);
    actor.ReserveSeat(vehicle, seat);
    actor.EnterVehicle(vehicle, seat, false);
  }
};

}  // namespace test
