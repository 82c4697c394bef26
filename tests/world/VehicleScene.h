#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "world/ActorScene.h"
#include "world/Vehicle.h"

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
};

}  // namespace test
