#include "world/VehicleDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ParentConstraint.h"
#include "engine/Time.h"
#include "physics/Rigidbody.h"
#include "world/Actor.h"
#include "world/Interruption.h"
#include "world/VehicleScene.h"
#include "world/Wait.h"

namespace {

using Seats = Vehicle::Seats;
using Mental = Actor::MentalState;
using test::TestVehicle;

// A car ride as a rider's behaviour: the arrival makes the rider leave.
class TestRide : public BaseBehaviour {
  ENG_OBJECT(TestRide, BaseBehaviour)

 public:
  int arrivals = 0;
  void StartNext(Actor&) override {}
  void OnPathFinished(Actor& actor) override {
    ++arrivals;
    actor.ExitVehicle();
  }
  bool IsCompleted() override { return done; }
  bool IsDrive() const override { return true; }
};
ENG_REGISTER(TestRide)

class VehicleDriverTest : public test::VehicleScene {
 protected:
  void TearDown() override {
    eng::Time::timeScale = 1;
    VehicleScene::TearDown();
  }

  // An actor by the car whose calm list is one ride.
  TestRide* Rider(Actor*& actor) {
    ActorBehaviour* lists = MakeLists();
    auto ride = std::make_unique<TestRide>();
    TestRide* raw = ride.get();
    lists->calm.push_back(std::move(ride));
    lists->alert.push_back(std::make_unique<Wait>());
    actor = MakeActor({8, 0, 8}, lists);
    actor->StartAI();
    return raw;
  }

  static float DoorAngle(const Vehicle::SeatData& seat) {
    return eng::Quaternion::Angle(seat.door->LocalRotation(), eng::Quaternion::identity());
  }
  static eng::Animator& AnimatorOf(const Actor& actor) { return *actor.GetCharacter()->animator; }
  static eng::ParentConstraint* ConstraintOf(const Actor& actor) {
    return actor.GetComponent<eng::ParentConstraint>();
  }
};

// Reserved, then entered with the animation: the door opens, the seat is taken when it closes
// 0.75 s later and the engine starts for the driver; the seated rider rides with its seat, hears
// nothing and is not interrupted. Nobody else is given the seat meanwhile.
TEST_F(VehicleDriverTest, ASeatReservedThenEnteredIsTakenWhenTheDoorCloses) {
  TestVehicle* car = MakeVehicle({Seats::Driver});
  Vehicle::SeatData* seat = car->FindSeat(false);
  Actor* driver = MakeActor({8, 0, 8}, MakeLists());
  driver->ReserveSeat(*car, seat);
  EXPECT_TRUE(driver->HasCarSet());
  EXPECT_EQ(driver->GetSeatReserved(), seat);
  EXPECT_TRUE(seat->reserved);
  EXPECT_FALSE(driver->IsDriving());
  EXPECT_TRUE(car->ShouldWaitForDriver());

  Actor* second = MakeActor({9, 0, 8}, MakeLists());
  EXPECT_FALSE(car->HasFreeSeats());
  EXPECT_EQ(car->FindSeat(Seats::Driver), nullptr);
  EXPECT_TRUE(log.Contains("Already reserved!: Driver", eng::LogLevel::Error));
  second->ReserveSeat(*car, car->FindSeat(false));
  EXPECT_FALSE(second->HasCarSet());

  car->GetTransform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
  driver->EnterVehicle(*car, seat, true);
  EXPECT_EQ(driver->GetTransform()->Position(), seat->seat->Position());
  EXPECT_NEAR(eng::Vector3::Distance(driver->GetTransform()->Forward(), {1, 0, 0}), 0, 1e-4f);
  eng::Animator& animator = AnimatorOf(*driver);
  EXPECT_TRUE(animator.GetBool("In_To_Car_L"));
  EXPECT_TRUE(animator.GetBool("Blocker"));
  EXPECT_EQ(animator.GetFloat("Stand_Type"), 11.0f);
  EXPECT_EQ(animator.GetFloat("Weapon_Variation"), 3.0f);
  EXPECT_FLOAT_EQ(animator.GetFloat("In_Car_Hight"), 0.4f);

  StepSeconds(0.7);
  EXPECT_FALSE(seat->takenBy);
  EXPECT_FALSE(driver->IsDriving());
  EXPECT_NEAR(DoorAngle(*seat), 55, 0.01f);
  EXPECT_TRUE(car->engine.empty());
  StepSeconds(0.1);
  EXPECT_EQ(seat->takenBy.Get(), driver);
  EXPECT_TRUE(driver->IsDriving());
  EXPECT_TRUE(driver->InVehicle());
  EXPECT_EQ(car->engine, std::vector<bool>{true});
  EXPECT_FALSE(animator.GetBool("Blocker"));
  StepSeconds(0.2);
  EXPECT_NEAR(DoorAngle(*seat), 0, 0.01f);

  car->GetTransform()->SetPosition({14, 0, 12});
  StepFrames(1);
  EXPECT_EQ(driver->GetTransform()->Position(), seat->seat->Position());
  EXPECT_FALSE(driver->CanHear(driver->GetTransform()->Position()));
  driver->Interrupt(std::make_unique<Interruption>(1.0f, "Hit"));
  EXPECT_EQ(driver->CurrentInterruption(), nullptr);
}

// A rider killed while the door sequence runs never takes its seat and leaves the door open;
// its death frees the seat at once, and a driver seat's makes the vehicle let everyone out.
TEST_F(VehicleDriverTest, KilledDuringTheDoorSequenceNeverTakesItsSeat) {
  for (const Seats type : {Seats::Driver, Seats::Passanger}) {
    SCOPED_TRACE(static_cast<int>(type));
    TestVehicle* car = MakeVehicle({Seats::Driver, Seats::Passanger});
    Vehicle::SeatData* seat = car->GetSeat(type);
    Actor* actor = MakeActor({8, 0, 8}, MakeLists());
    actor->ReserveSeat(*car, seat);
    actor->EnterVehicle(*car, seat, true);
    StepSeconds(0.3);
    actor->SetDead(Actor::DeathCause::Body);
    EXPECT_FALSE(seat->reserved);
    EXPECT_FALSE(actor->HasCarSet());
    EXPECT_EQ(car->forcedExits, type == Seats::Driver ? 1 : 0);
    StepSeconds(1.0);
    EXPECT_FALSE(seat->takenBy);
    EXPECT_NEAR(DoorAngle(*seat), 55, 0.01f);
    EXPECT_TRUE(AnimatorOf(*actor).GetBool("Blocker"));
    EXPECT_TRUE(car->engine.empty());
  }
}

// Hooking the seat twice holds the rider to one seat, not a blend of two sources.
TEST_F(VehicleDriverTest, ConstrainHooksOneSeatAtATime) {
  TestVehicle* car = MakeVehicle({Seats::Driver, Seats::Passanger});
  Actor* actor = MakeActor({8, 0, 8}, MakeLists());
  VehicleDriver& link = actor->GetDriverObject(*car, *car->GetSeat(Seats::Driver));
  EXPECT_EQ(&actor->GetDriverObject(*car, *car->GetSeat(Seats::Passanger)), &link);
  link.Constrain(true);
  link.Constrain(true);
  eng::ParentConstraint* constraint = ConstraintOf(*actor);
  ASSERT_NE(constraint, nullptr);
  ASSERT_EQ(constraint->SourceCount(), 1);
  EXPECT_EQ(constraint->GetSource(0).sourceTransform.Get(), car->GetSeat(Seats::Driver)->seat);
  EXPECT_TRUE(constraint->ConstraintActive());
  link.Constrain(false);
  EXPECT_FALSE(constraint->ConstraintActive());
  // Reserving through the link marks the given seat; the link keeps its own.
  link.ReserveSeat(car->GetSeat(Seats::Passanger));
  EXPECT_TRUE(car->GetSeat(Seats::Passanger)->reserved);
  EXPECT_EQ(link.Seat(), car->GetSeat(Seats::Driver));
}

// Leaving: let go at once with the exit animation, standing again after 0.1 s of unscaled time,
// the seat freed when the door closes 0.75 s of scaled time later; the ride then completes and
// the raises counted while seated apply at once.
TEST_F(VehicleDriverTest, LeavingFreesTheSeatWhenTheDoorCloses) {
  TestVehicle* car = MakeVehicle({Seats::Passanger});
  Actor* actor = nullptr;
  TestRide* ride = Rider(actor);
  std::vector<int> told;
  actor->updateState = [&told](int state) { told.push_back(state); };
  Seat(*actor, *car, Seats::Passanger);
  Vehicle::SeatData* seat = car->GetSeat(Seats::Passanger);
  EXPECT_EQ(seat->takenBy.Get(), actor);
  EXPECT_TRUE(car->engine.empty());
  eng::Animator& animator = AnimatorOf(*actor);
  EXPECT_EQ(animator.GetFloat("Stand_Type"), 12.0f);
  EXPECT_EQ(animator.GetFloat("Weapon_Variation"), 2.0f);

  actor->IncreaseMentalState();
  actor->IncreaseMentalState();
  actor->IncreaseMentalState();
  EXPECT_EQ(actor->Mental(), Mental::Calm);
  EXPECT_EQ(actor->DriverMental(), Mental::Alerted);
  EXPECT_TRUE(told.empty());

  eng::Time::timeScale = 0.5f;
  actor->ExitVehicle();
  EXPECT_FALSE(ConstraintOf(*actor)->ConstraintActive());
  EXPECT_TRUE(animator.GetBool("From_Car_R"));
  EXPECT_TRUE(animator.GetBool("Blocker"));
  StepSeconds(0.05);
  EXPECT_EQ(animator.GetFloat("Stand_Type"), 12.0f);
  StepSeconds(0.07);
  EXPECT_EQ(animator.GetFloat("Stand_Type"), 0.0f);
  StepSeconds(1.3);  // 0.71 s of scaled time in all
  EXPECT_EQ(seat->takenBy.Get(), actor);
  EXPECT_TRUE(actor->HasCarSet());
  EXPECT_FALSE(ride->done);
  StepSeconds(0.1);
  EXPECT_FALSE(seat->takenBy);
  EXPECT_FALSE(seat->reserved);
  EXPECT_FALSE(actor->HasCarSet());
  EXPECT_TRUE(ride->done);
  EXPECT_EQ(actor->Mental(), Mental::Alerted);
  EXPECT_EQ(told, std::vector<int>{2});
  EXPECT_FALSE(animator.GetBool("Blocker"));
}

// Killed in its seat: the body stays on the seat (no ragdoll, its layer kept) while the killed
// animation plays, the seat is freed at once and the driver's death makes everyone leave; the
// fall-off lets the body go after its delay (at once for 0).
TEST_F(VehicleDriverTest, KilledInTheSeatFallsOffAfterItsDelay) {
  for (const float delay : {0.3f, 0.0f}) {
    SCOPED_TRACE(delay);
    TestVehicle* car = MakeVehicle({Seats::Driver, Seats::Passanger});
    Actor* driver = MakeActor({8, 0, 8}, MakeLists());
    Actor* passenger = nullptr;
    TestRide* ride = Rider(passenger);
    Seat(*driver, *car, Seats::Driver);
    Seat(*passenger, *car, Seats::Passanger);
    const int layer = driver->GetCharacter()->GetRigidBodies().front()->GetGameObject()->Layer();
    driver->ToggleRagdoll(true, false);
    EXPECT_TRUE(AnimatorOf(*driver).Enabled());

    ASSERT_TRUE(driver->InVehicle());
    const std::shared_ptr<VehicleDriver> link = driver->GetDriver();
    driver->SetDead(Actor::DeathCause::Body);
    EXPECT_EQ(driver->GetCharacter()->GetRigidBodies().front()->GetGameObject()->Layer(), layer);
    EXPECT_FALSE(car->GetSeat(Seats::Driver)->takenBy);
    EXPECT_FALSE(driver->HasCarSet());
    EXPECT_EQ(car->forcedExits, 1);
    EXPECT_EQ(ride->arrivals, 1);  // the passenger is on its way out

    int fell = 0;
    link->FallOff([&fell] { ++fell; }, delay);
    EXPECT_TRUE(AnimatorOf(*driver).GetBool("Kill_In_Car_L"));
    if (delay > 0) {
      EXPECT_TRUE(ConstraintOf(*driver)->ConstraintActive());
      EXPECT_TRUE(AnimatorOf(*driver).GetBool("Blocker"));
      StepSeconds(0.25);
      EXPECT_EQ(fell, 0);
      EXPECT_NEAR(DoorAngle(*car->GetSeat(Seats::Driver)), 55, 0.01f);
      StepSeconds(0.1);
    }
    EXPECT_EQ(fell, 1);
    EXPECT_FALSE(ConstraintOf(*driver)->ConstraintActive());
    EXPECT_FALSE(AnimatorOf(*driver).GetBool("Blocker"));
    StepSeconds(1.0);
    EXPECT_FALSE(passenger->HasCarSet());
    EXPECT_TRUE(ride->done);
  }
}

// Alarmed on its way to the driver seat: the rider gives it up and is let go, the vehicle lets
// everyone out, and the mental state still rises; the door sequence then seats nobody.
TEST_F(VehicleDriverTest, ARaiseWhileOnlyReservedGivesTheSeatUp) {
  TestVehicle* car = MakeVehicle({Seats::Driver, Seats::Passanger});
  Actor* actor = MakeActor({8, 0, 8}, MakeLists());
  Vehicle::SeatData* seat = car->GetSeat(Seats::Driver);
  actor->ReserveSeat(*car, seat);
  actor->EnterVehicle(*car, seat, true);
  StepSeconds(0.3);
  actor->IncreaseMentalState();
  EXPECT_EQ(actor->Mental(), Mental::Confused);
  EXPECT_FALSE(actor->HasCarSet());
  EXPECT_FALSE(seat->reserved);
  EXPECT_EQ(car->forcedExits, 1);
  EXPECT_FALSE(ConstraintOf(*actor)->ConstraintActive());
  StepSeconds(1.0);
  EXPECT_FALSE(seat->takenBy);
  EXPECT_TRUE(car->engine.empty());
  EXPECT_NEAR(DoorAngle(*seat), 0, 0.01f);
}

// A passenger with no driver coming gets in, finds the car will not wait, and gets back out;
// the same car tells a waiting rider's behaviour to give up.
TEST_F(VehicleDriverTest, APassengerWithNoDriverGetsBackOut) {
  TestVehicle* car = MakeVehicle({Seats::Driver, Seats::Passanger});
  Actor* actor = nullptr;
  TestRide* ride = Rider(actor);
  actor->CheckForDriver(*car);
  EXPECT_TRUE(ride->done);

  ride->done = false;
  Vehicle::SeatData* seat = car->GetSeat(Seats::Passanger);
  actor->ReserveSeat(*car, seat);
  actor->EnterVehicle(*car, seat, true);
  StepSeconds(0.8);
  EXPECT_TRUE(ride->done);
  EXPECT_TRUE(AnimatorOf(*actor).GetBool("From_Car_R"));
  EXPECT_FALSE(ConstraintOf(*actor)->ConstraintActive());
  EXPECT_EQ(seat->takenBy.Get(), actor);  // until the door closes again
  StepSeconds(0.8);
  EXPECT_FALSE(seat->takenBy);
  EXPECT_FALSE(actor->HasCarSet());
  EXPECT_TRUE(car->engine.empty());
}

}  // namespace
