#include "world/Drive.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Transform.h"
#include "world/Character.h"
#include "world/EnterVehicle.h"
#include "world/ReserveSeat.h"
#include "world/StartInVehicle.h"
#include "world/VehicleScene.h"
#include "world/Wait.h"

namespace {

using eng::Vector3;

class DriveTest : public test::VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    MakeRideYard();
    car = MakeCar(MakeSpline({{10, 0, 10}, {10, 0, 20}, {10, 0, 30}, {10, 0, 40}}), kQuick);
  }

  template <class B>
  std::unique_ptr<B> On() const {
    auto b = std::make_unique<B>();
    b->car = car;
    return b;
  }
  static constexpr Tuning kQuick{0.25f, 300, 0.5f};
  Car* car = nullptr;
};

// The whole ride: the driver walks to the driver seat, gets in through the door, the engine
// starts, the car drives its road and stops at the end, the driver gets out and goes on with its
// list, the seat free again.
TEST_F(DriveTest, DriverEntersDrivesAndLeaves) {
  Actor* driver = Rider({6.5f, 0, 10.5f}, Of(On<EnterVehicle>(), On<Drive>()));
  Run(1);
  EXPECT_EQ(driver->GetSeatReserved(), car->GetSeat(Seats::Driver));
  EXPECT_FALSE(driver->InVehicle());  // the door sequence has not ended
  EXPECT_EQ(car->Progress(), 0);
  Run(1.5f);
  ASSERT_TRUE(driver->InVehicle());
  EXPECT_TRUE(car->Driving());
  EXPECT_EQ(driver->BehaviourIndex(Mental::Calm), 1);
  const Vector3 seat = car->GetSeat(Seats::Driver)->seat->Position();
  EXPECT_LT(Vector3::Distance(driver->GetTransform()->Position(), seat), 0.01f);

  Run(4);  // 30 units at 15 a second, and the brakes
  EXPECT_FALSE(car->Driving());
  EXPECT_FLOAT_EQ(car->Progress(), 1);
  Run(1);
  EXPECT_FALSE(driver->InVehicle());
  EXPECT_FALSE(driver->HasCarSet());
  EXPECT_EQ(driver->BehaviourIndex(Mental::Calm), 2);  // on to the wait
  EXPECT_FALSE(car->GetSeat(Seats::Driver)->reserved);
  EXPECT_LT(Vector3::Distance(driver->GetTransform()->Position(), {9.6f, 0, 40}), 1.5f);
}

// Who sits where: the first to start takes the driver seat, the next the passenger seat, and a
// third finds no seat and goes on at once. A seat reserved earlier is the one walked to, so the
// car waits for no second seat; the reserved seat's record is what a rider starting in the car
// takes.
TEST_F(DriveTest, SeatsGoToWhoComesFirstAndReservedSeatsAreKept) {
  Actor* first = Rider({6.5f, 0, 12.5f}, Of(On<EnterVehicle>()));
  Actor* second = Rider({14.5f, 0, 12.5f}, Of(On<EnterVehicle>()));
  Run(0.1f);
  Actor* third = Rider({6.5f, 0, 16.5f}, Of(On<EnterVehicle>()));
  Run(3);
  EXPECT_EQ(car->GetSeat(Seats::Driver)->takenBy.Get(), first);
  EXPECT_EQ(car->GetSeat(Seats::Passanger)->takenBy.Get(), second);
  EXPECT_FALSE(third->HasCarSet());
  EXPECT_EQ(third->BehaviourIndex(Mental::Calm), 1);

  Car* other = MakeCar(MakeSpline({{30, 0, 10}, {30, 0, 20}, {30, 0, 30}, {30, 0, 40}}), kQuick);
  auto reserve = std::make_unique<ReserveSeat>();
  reserve->vehicle = other;
  reserve->seat = Seats::Passanger;
  auto enter = std::make_unique<EnterVehicle>();
  enter->car = other;
  Actor* early = Rider({34.5f, 0, 12.5f}, Of(std::move(reserve), std::move(enter)));
  // Seated (it gets out again at once: this car waits for no driver).
  for (int i = 0; i < 30 && other->GetSeat(Seats::Passanger)->takenBy.Get() != early; ++i)
    Run(0.1f);
  EXPECT_EQ(other->GetSeat(Seats::Passanger)->takenBy.Get(), early);
  EXPECT_FALSE(other->GetSeat(Seats::Driver)->reserved);
  EXPECT_TRUE(other->AllReady());

  ActorBehaviour* lists = MakeLists();
  auto start = std::make_unique<StartInVehicle>();
  Car* parked = MakeCar(MakeSpline({{50, 0, 10}, {50, 0, 20}, {50, 0, 30}, {50, 0, 40}}), kQuick);
  start->car = parked;
  start->seat = Seats::Passanger;
  lists->calm.push_back(std::move(start));
  Actor* seated = MakeActor({46, 0, 10}, lists);
  EXPECT_TRUE(seated->InVehicle());
  EXPECT_EQ(seated->GetSeatReserved(), parked->GetSeat(Seats::Passanger));
  EXPECT_FLOAT_EQ(seated->GetCharacter()->animator->GetFloat(Character::float_seat_high), 0.4f);
}

// A car blown up while its rider walks to it: the rider stops and goes on with its list.
TEST_F(DriveTest, ACarLostOnTheWayEndsTheWalk) {
  Actor* rider = Rider({2.5f, 0, 10.5f}, Of(On<EnterVehicle>(), On<Drive>()));
  Run(0.3f);
  car->Explode();
  Run(0.2f);
  EXPECT_EQ(rider->BehaviourIndex(Mental::Calm), 2);  // the drive gives up too
  EXPECT_FALSE(rider->InVehicle());
}

}  // namespace
