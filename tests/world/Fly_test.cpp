#include "world/Fly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Instantiate.h"
#include "world/EnterHeli.h"
#include "world/FlySit.h"
#include "world/FlyWait.h"
#include "world/IncreaseAlertHeli.h"
#include "world/VehicleScene.h"
#include "world/Wait.h"

namespace {

using eng::Vector3;

class FlyTest : public test::VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    MakeRideYard();
    heli = eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/Vehicles/Helicopter"),
                            Vector3{30, 0, 20}, eng::Quaternion::identity())
               ->GetComponent<Helicopter>();
    for (const Vector3& p : {Vector3{30, 8, 30}, Vector3{30, 8, 40}}) {
      eng::Transform* t = eng::GameObject::Create("Waypoint")->GetTransform();
      t->SetPosition(p);
      path.emplace_back(t);
    }
    eng::Transform* pad = eng::GameObject::Create("Pad")->GetTransform();
    pad->SetPosition({40, 0, 40});
    landing = path;
    landing.emplace_back(pad);
  }

  template <class B>
  std::unique_ptr<B> On() const {
    auto b = std::make_unique<B>();
    if constexpr (std::is_same_v<B, EnterHeli>) {
      b->helicopter = heli;
    } else {
      b->heli = heli;
    }
    return b;
  }
  std::unique_ptr<Fly> Flight(bool autoExit) const {
    auto fly = On<Fly>();
    fly->path = autoExit ? landing : path;
    fly->overrideSpeed = true;
    fly->speed = 5;
    fly->autoExit = autoExit;
    return fly;
  }
  std::unique_ptr<EnterHeli> Boarding(bool pilot) const {
    auto enter = On<EnterHeli>();
    enter->pilot = pilot;
    return enter;
  }
  Helicopter* heli = nullptr;
  std::vector<eng::Ref<eng::Transform>> path;
  std::vector<eng::Ref<eng::Transform>> landing;
};

// The pilot walks to its seat, gets in, and the helicopter takes off and flies its path; the
// passenger boarding with it sits the flight out calm. The pilot shot in flight brings it down.
TEST_F(FlyTest, PilotBoardsTakesOffFliesAndIsShotDown) {
  Actor* pilot = Rider({26.5f, 0, 20.5f}, Of(Boarding(true), Flight(false)));
  Actor* passenger = Rider({34.5f, 0, 20.5f}, Of(Boarding(false), On<FlySit>()));
  Run(1.5f);
  EXPECT_EQ(pilot->GetSeatReserved(), heli->GetSeat(Seats::Driver));
  EXPECT_EQ(passenger->GetSeatReserved()->type, Seats::Passanger);
  EXPECT_FALSE(heli->InAir());
  Run(2);
  ASSERT_TRUE(pilot->InVehicle());
  ASSERT_TRUE(passenger->InVehicle());
  EXPECT_TRUE(heli->InAir());
  EXPECT_GT(heli->GetTransform()->Position().y, 1);
  EXPECT_FALSE(static_cast<FlySit*>(passenger->GetCurrentBehaviour())->shooter->Started());

  pilot->SetDead(Actor::DeathCause::Headshot);
  Run(0.1f);
  EXPECT_FALSE(heli->IsVehicleAvailable());
  Run(3);
  EXPECT_TRUE(heli->Exploded());
}

// With autoExit the helicopter lands at the path's end and everyone gets out: the pilot's flight
// completes, the passenger's ride ends once it is on the ground.
TEST_F(FlyTest, ALandingLetsEveryoneOut) {
  Actor* pilot = Rider({26.5f, 0, 20.5f}, Of(Boarding(true), Flight(true)));
  Actor* passenger = Rider({34.5f, 0, 20.5f}, Of(Boarding(false), On<FlySit>()));
  Run(3.5f);
  ASSERT_TRUE(heli->InAir());
  Run(8);
  EXPECT_FALSE(heli->InAir());
  EXPECT_LT(Vector3::Distance(heli->GetTransform()->Position(), {40, 0, 40}), 0.1f);
  Run(1.5f);
  for (Actor* rider : {pilot, passenger}) {
    EXPECT_FALSE(rider->InVehicle());
    EXPECT_EQ(rider->BehaviourIndex(Mental::Calm), 2);
  }
}

// Hovering: a wait with an angle turns the helicopter to face the world's x axis and completes
// after its time; one of no time completes at once. Raising the alert of everyone aboard makes
// the passenger open fire.
TEST_F(FlyTest, HoversTurnsAndAlertsThePassengers) {
  auto turn = On<FlyWait>();
  turn->setAngle = true;
  turn->angle = 90;
  auto none = On<FlyWait>();
  none->duration = 0;
  Actor* pilot = Rider({26.5f, 0, 20.5f}, Of(Boarding(true), Flight(false), std::move(turn),
                                             std::move(none), On<IncreaseAlertHeli>()));
  Actor* passenger = Rider({34.5f, 0, 20.5f}, Of(Boarding(false), On<FlySit>()));
  // Boarding, take-off and the flight.
  for (int i = 0; i < 100 && pilot->BehaviourIndex(Mental::Calm) < 2; ++i)
    Run(0.1f);
  ASSERT_EQ(pilot->BehaviourIndex(Mental::Calm), 2);
  EXPECT_TRUE(heli->InAir());
  Run(0.7f);
  EXPECT_LT(Vector3::Distance(heli->GetTransform()->Forward(), {1, 0, 0}), 0.01f);
  EXPECT_EQ(pilot->BehaviourIndex(Mental::Calm), 2);
  Run(2.5f);
  EXPECT_EQ(pilot->BehaviourIndex(Mental::Calm), 5);  // past the empty wait and the alert
  EXPECT_EQ(passenger->DriverMental(), Mental::Confused);
  EXPECT_TRUE(passenger->InVehicle());
  EXPECT_TRUE(static_cast<FlySit*>(passenger->GetCurrentBehaviour())->shooter->Started());
}

}  // namespace
