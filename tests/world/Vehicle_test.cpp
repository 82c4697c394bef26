/*
 * Checks how a vehicle hands out its seats, answers questions about them, moves their doors and
 * passes on an arrival. MakeVehicle builds each car from a list of seat types, and the tests then
 * set `reserved` and `takenBy` straight on the seat data, so no rider has to go through the timed
 * door sequence. Results are read from return values, from the captured log and from the audio
 * play log. Both logs are cleared between cases that share a test, so one case's entries cannot
 * satisfy or fail the next. Door movement is observed by stepping time with StepSeconds.
 */
#include "world/Vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "core/audio/AudioManager.h"
#include "engine/LogCapture.h"
#include "world/VehicleScene.h"

// TestVehicle is defined in a header that several test sources include, so its registration stands
// here, in a single source file.
ENG_REGISTER(test::TestVehicle)

namespace {

using Seats = Vehicle::Seats;
using test::TestVehicle;

// Records the path ends it is told of.
class ArrivalListener : public BaseBehaviour {
  ENG_OBJECT(ArrivalListener, BaseBehaviour)

 public:
  // Points at a list owned by the test and shared by its listeners, so the order of calls across
  // different actors is kept. It must be set before a path end arrives, since OnPathFinished
  // dereferences it unchecked.
  std::vector<Actor*>* told = nullptr;
  void StartNext(Actor&) override {}
  void OnPathFinished(Actor& actor) override { told->push_back(&actor); }
};

ENG_REGISTER(ArrivalListener)

class VehicleTest : public test::VehicleScene {
 protected:
  // The plays of a door sound's clips, where they sounded.
  static std::vector<eng::Vector3> DoorSounds(std::string_view clip) {
    std::vector<eng::Vector3> at;
    for (const eng::AudioPlay& play : eng::AudioPlayLog::Entries()) {
      // A substring match, so "CarDoorOpen" picks out one sound while "CarDoor" covers both
      // opening and closing.
      if (play.clip.find(clip) != std::string::npos) at.push_back(play.position);
    }
    return at;
  }
};

// Which seat a rider is given: the driver seat first unless ignored, then the first free seat in
// authored order; a wanted seat unless it is reserved (logged); nothing when all are claimed.
TEST_F(VehicleTest, FindSeatFallsBackToTheFirstFreeSeat) {
  struct Case {
    const char* name;
    std::vector<Seats> seats;
    std::vector<Seats> reserved;
    std::optional<Seats> wanted;  // none: FindSeat(ignoreDriver)
    bool ignoreDriver;
    std::optional<Seats> expected;
    const char* error;
  };
  const std::vector<Seats> car = {Seats::Behind_Passanger, Seats::Passanger, Seats::Driver};
  // `car` lists the driver last, so getting Driver shows preference and not authored order. A
  // wanted seat that cannot be had falls back the same way: Passanger reserved in `car` yields
  // Driver, not Behind_Passanger, which comes first. A missing type is logged only when the
  // fallback finds nothing either.
  const Case cases[] = {
      {"driver first", car, {}, std::nullopt, false, Seats::Driver, nullptr},
      {"driver ignored", car, {}, std::nullopt, true, Seats::Behind_Passanger, nullptr},
      {"driver reserved",
       car,
       {Seats::Driver},
       std::nullopt,
       false,
       Seats::Behind_Passanger,
       nullptr},
      {"all reserved",
       {Seats::Driver},
       {Seats::Driver},
       std::nullopt,
       false,
       std::nullopt,
       nullptr},
      {"wanted and free", car, {}, Seats::Passanger, false, Seats::Passanger, nullptr},
      {"wanted but missing",
       {Seats::Behind_Driver, Seats::Driver},
       {},
       Seats::Passanger,
       false,
       Seats::Driver,
       nullptr},
      {"wanted but reserved",
       car,
       {Seats::Passanger},
       Seats::Passanger,
       false,
       Seats::Driver,
       "Already reserved!: Passanger"},
      {"wanted, reserved, none free",
       {Seats::Driver},
       {Seats::Driver},
       Seats::Driver,
       false,
       std::nullopt,
       "Already reserved!: Driver"},
      {"wanted, missing, none free",
       {Seats::Driver},
       {Seats::Driver},
       Seats::Behind_Driver,
       false,
       std::nullopt,
       "Couldn't reserve seat: Behind_Driver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    TestVehicle* vehicle = MakeVehicle(c.seats);
    for (const Seats type : c.reserved)
      vehicle->GetSeat(type)->reserved = true;
    // The two overloads differ by argument type: a seat type asks for that seat, a bool says
    // whether to pass over the driver seat.
    const Vehicle::SeatData* found =
        c.wanted ? vehicle->FindSeat(*c.wanted) : vehicle->FindSeat(c.ignoreDriver);
    if (c.expected) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->type, *c.expected);
    } else {
      EXPECT_EQ(found, nullptr);
    }
    if (c.error) {
      EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error));
    } else {
      // A case without an expected message demands no errors at all, including from building the
      // vehicle.
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
    }
  }
}

// The vehicle's answers as a seat goes free, reserved, taken and free again, and once it is
// wrecked.
TEST_F(VehicleTest, TheSeatsAnswerForTheVehicle) {
  TestVehicle* vehicle = MakeVehicle({Seats::Driver, Seats::Passanger});
  Vehicle::SeatData& driver = *vehicle->GetSeat(Seats::Driver);
  Actor* actor = MakeActor({5, 0, 5});
  struct Expect {
    bool allReady, free, waits, hasDriver;
  };
  auto check = [vehicle](const Expect& e) {
    EXPECT_EQ(vehicle->AllReady(), e.allReady);
    EXPECT_EQ(vehicle->HasFreeSeats(), e.free);
    EXPECT_EQ(vehicle->ShouldWaitForDriver(), e.waits);
    EXPECT_EQ(vehicle->HasDriver(), e.hasDriver);
  };
  // With nothing reserved there is nobody to wait for, so AllReady holds even though both seats
  // are empty.
  check({true, true, false, false});  // no reservations at all
  driver.reserved = true;
  check({false, true, true, false});
  driver.takenBy = actor;
  check({true, true, true, true});
  // The driver is seated but this seat is only claimed, so AllReady turns false again, and with
  // both seats reserved none is free.
  vehicle->GetSeat(Seats::Passanger)->reserved = true;
  check({false, false, true, true});
  // The result tells whether someone was sitting there: true for the taken driver seat, false for
  // the merely reserved one. Both calls still drop the reservation, which the next check relies
  // on.
  EXPECT_TRUE(driver.RemoveFromSeat());
  EXPECT_FALSE(vehicle->GetSeat(Seats::Passanger)->RemoveFromSeat());
  check({true, true, false, false});
  // Reserving the driver seat first makes ShouldWaitForDriver true for a working vehicle, and the
  // other seat is free, so the false answers below come from the wreck alone.
  driver.reserved = true;
  vehicle->Wreck();
  EXPECT_FALSE(vehicle->IsVehicleAvailable());
  EXPECT_FALSE(vehicle->HasFreeSeats());
  EXPECT_FALSE(vehicle->ShouldWaitForDriver());
}

// Two seats of one type are an authoring error: logged, and the first is the seat.
TEST_F(VehicleTest, ASecondSeatOfOneTypeIsLeftOut) {
  TestVehicle* vehicle = MakeVehicle({Seats::Driver, Seats::Passanger, Seats::Driver});
  EXPECT_TRUE(log.Contains("a second Driver seat", eng::LogLevel::Error));
  ASSERT_EQ(vehicle->seats.size(), 2u);
  EXPECT_EQ(vehicle->GetSeat(Seats::Driver)->seat->Name(), "Seat_Driver");
  // Seats are placed at x = 0, 1 and 2 in list order, so 0 identifies the first driver seat; the
  // duplicate would be at 2.
  EXPECT_EQ(vehicle->GetSeat(Seats::Driver)->seat->LocalPosition().x, 0.0f);
  // Compares addresses: GetSeat must lead to the elements of `seats` themselves after the
  // duplicate is dropped, or flags set through it would not reach the list.
  EXPECT_EQ(vehicle->GetSeat(Seats::Driver), &vehicle->seats[0]);
  EXPECT_EQ(vehicle->GetSeat(Seats::Passanger), &vehicle->seats[1]);
  // The kept seats still answer: only the one driver seat is handed out.
  vehicle->GetSeat(Seats::Driver)->reserved = true;
  EXPECT_EQ(vehicle->FindSeat(false)->type, Seats::Passanger);
}

// Each seat's side, animator triggers, seated pose and door swing; the door sounds where it is
// and turns about its up axis over 0.2 s and back (an Auto seat's only sounds).
TEST_F(VehicleTest, EachSeatHasItsSideTriggersPoseAndDoor) {
  eng::GameObject::Create("AudioManager")->AddComponent<Corvanta::AudioManager>();
  struct Case {
    Seats type;
    bool left;
    const char *enter, *exit, *killed;
    float stand, doorOpen;
  };
  const Case cases[] = {
      {Seats::Driver, true, "In_To_Car_L", "From_Car_L", "Kill_In_Car_L", 11, 55},
      {Seats::Passanger, false, "In_To_Car_R", "From_Car_R", "Kill_In_Car_R", 12, -55},
      {Seats::Behind_Driver, true, "In_To_Car_L", "From_Car_L", "Kill_In_Car_L", 11, 55},
      {Seats::Behind_Passanger, false, "In_To_Car_R", "From_Car_R", "Kill_In_Car_R", 12, -55},
      {Seats::Auto, false, "In_To_Car_L", "In_To_Car_L", "In_To_Car_L", 0, 0},
      {static_cast<Seats>(9), false, "In_To_Car_L", "In_To_Car_L", "In_To_Car_L", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TestVehicle* vehicle = MakeVehicle({c.type});
    const Vehicle::SeatData& seat = vehicle->seats[0];
    EXPECT_EQ(seat.IsLeft(), c.left);
    EXPECT_EQ(seat.GetTriggerForSeat(true), c.enter);
    EXPECT_EQ(seat.GetTriggerForSeat(false), c.exit);
    EXPECT_EQ(seat.GetTriggerForKill(), c.killed);
    EXPECT_EQ(seat.GetStand(true), c.stand);
    EXPECT_EQ(seat.GetStand(false), 0.0f);

    eng::Transform& door = *seat.door;
    // Moves the door away from the car at {10, 0, 10}, so a sound played at the vehicle's position
    // would fail the check.
    door.SetPosition({3, 1, 4});
    eng::AudioPlayLog::Clear();
    seat.OpenDoor();
    EXPECT_EQ(DoorSounds("CarDoorOpen"), std::vector<eng::Vector3>{door.Position()});
    StepSeconds(0.1);
    const float midway = eng::Quaternion::Angle(door.LocalRotation(), eng::Quaternion::identity());
    if (c.doorOpen == 0) {
      EXPECT_NEAR(midway, 0, 0.01f);
    } else {
      // Halfway through the 0.2 s swing the angle need only be 1 degree clear of both ends, 1 to
      // 54 for a 55 degree door, which rules out a jump without fixing the easing.
      EXPECT_GT(midway, 1);
      EXPECT_LT(midway, std::abs(c.doorOpen) - 1);
    }
    StepSeconds(0.15);
    // Angle has no sign, so the direction is tested against the full target rotation: a door swung
    // to 55 instead of -55 would be 110 degrees off.
    EXPECT_NEAR(
        eng::Quaternion::Angle(door.LocalRotation(), eng::Quaternion::Euler(0, c.doorOpen, 0)), 0,
        0.01f);
    seat.CloseDoor();
    EXPECT_EQ(DoorSounds("CarDoorClose"), std::vector<eng::Vector3>{door.Position()});
    StepSeconds(0.25);
    EXPECT_NEAR(eng::Quaternion::Angle(door.LocalRotation(), eng::Quaternion::identity()), 0,
                0.01f);
  }
  eng::AudioPlayLog::Clear();
  MakeVehicle({Seats::Driver}, false)->seats[0].OpenDoor();
  EXPECT_TRUE(DoorSounds("CarDoor").empty());  // no door, no sound
}

// Arrival reaches every occupant's current behaviour, in seat order; reserved seats are not told.
TEST_F(VehicleTest, ArrivalTellsTheOccupantsInSeatOrder) {
  TestVehicle* vehicle = MakeVehicle({Seats::Passanger, Seats::Driver, Seats::Behind_Driver});
  std::vector<Actor*> told;
  std::vector<Actor*> riders;
  for (int i = 0; i < 3; ++i) {
    ActorBehaviour* lists = MakeLists();
    auto listener = std::make_unique<ArrivalListener>();
    listener->told = &told;
    lists->calm.push_back(std::move(listener));
    riders.push_back(MakeActor({5, 0, 5}, lists));
  }
  // Seats are filled out of creation order, the third rider before the first, so the expected list
  // can only come from walking the seats. The second rider sits nowhere and must not be told.
  vehicle->seats[0].takenBy = riders[2];
  vehicle->seats[1].takenBy = riders[0];
  vehicle->seats[2].reserved = true;
  vehicle->OnArrived();
  EXPECT_EQ(told, (std::vector<Actor*>{riders[2], riders[0]}));
}

}  // namespace
