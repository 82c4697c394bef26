#include "world/Helicopter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "engine/LogCapture.h"
#include "physics/Rigidbody.h"
#include "player/Projectile.h"
#include "world/DeadlyPhysics.h"
#include "world/Explosive.h"
#include "world/HeliBlades.h"
#include "world/VehicleScene.h"

namespace {

using eng::Vector3;
using Seats = Vehicle::Seats;

// Counts the ends of its rider's flights.
class Flights : public BaseBehaviour {
  ENG_OBJECT(Flights, BaseBehaviour)

 public:
  int arrivals = 0;
  void StartNext(Actor&) override {}
  void OnPathFinished(Actor&) override { ++arrivals; }
};
ENG_REGISTER(Flights)

size_t LinesWith(const eng::LogCapture& log, std::string_view text) {
  const std::vector<eng::LogLine> lines = log.Lines();
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(),
      [text](const eng::LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

class HelicopterTest : public test::VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    MakeYard(80);
    CreateRegistry();
  }

  // The shipped helicopter on the ground at `at`, its pilot seated.
  Helicopter* Manned(const Vector3& at, Flights** told = nullptr) {
    auto* heli =
        eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/Vehicles/Helicopter"), at,
                         eng::Quaternion::identity())
            ->GetComponent<Helicopter>();
    ActorBehaviour* lists = MakeLists();
    auto ride = std::make_unique<Flights>();
    if (told != nullptr) *told = ride.get();
    lists->calm.push_back(std::move(ride));
    pilot = MakeActor(at + Vector3{-3, 0, 0}, lists);
    Seat(*pilot, *heli, Seats::Driver);
    return heli;
  }

  // Waypoints at the positions.
  static std::vector<eng::Ref<eng::Transform>> Points(const std::vector<Vector3>& at) {
    std::vector<eng::Ref<eng::Transform>> points;
    for (const Vector3& p : at) {
      eng::Transform* t = eng::GameObject::Create("Waypoint")->GetTransform();
      t->SetPosition(p);
      points.emplace_back(t);
    }
    return points;
  }

  // Up and away north: three waypoints 10 apart, at speed 5.
  Helicopter* Flying(Flights** told = nullptr) {
    Helicopter* heli = Manned({40, 0, 20}, told);
    heli->SetSpeed(5);
    heli->SetPath(Points({{40, 10, 30}, {40, 10, 40}, {40, 10, 50}}), false);
    heli->ToggleEngine(true);
    return heli;
  }

  Actor* pilot = nullptr;
};

// The take-off takes a second; the flight of 20 units at 5 a second then takes 4, turning towards
// each next waypoint; at its end the riders are told and the helicopter hovers there, its pilot
// still aboard.
TEST_F(HelicopterTest, TakesOffFliesItsWaypointsAndHovers) {
  Flights* told = nullptr;
  Helicopter* heli = Flying(&told);
  EXPECT_TRUE(heli->GoingUp());
  StepSeconds(0.9);
  EXPECT_FALSE(heli->InAir());
  EXPECT_EQ(heli->GetTransform()->Position(), Vector3(40, 0, 20));
  StepSeconds(0.2);
  EXPECT_TRUE(heli->InAir());
  EXPECT_TRUE(heli->Driving());
  for (const eng::Ref<HeliBlades>& rotor : heli->blades)
    EXPECT_GT(rotor->SpinScale(), 0);
  StepSeconds(3.6);
  EXPECT_EQ(told->arrivals, 0);
  EXPECT_GT(heli->GetTransform()->Position().y, 5);
  StepSeconds(0.5);
  EXPECT_EQ(told->arrivals, 1);
  EXPECT_LT(Vector3::Distance(heli->GetTransform()->Position(), {40, 10, 50}), 0.05f);
  StepSeconds(2);
  EXPECT_TRUE(heli->InAir());
  EXPECT_TRUE(pilot->InVehicle());
  EXPECT_LT(Vector3::Distance(pilot->GetTransform()->Position(),
                              heli->GetSeat(Seats::Driver)->seat->Position()),
            0.01f);
}

// Three ways down: the pilot killed in flight (its own health untouched), shot down, and shot
// down where nothing lies below (it crashes 3 s later). Each crashes once: the rotors break off
// as deadly debris and the tail turns into heavy debris.
TEST_F(HelicopterTest, GoesDownAndCrashesOnce) {
  struct Case {
    std::string name;
    std::function<void(Helicopter&, Actor&)> kill;
    double crashWithin;
  };
  const Case cases[] = {
      {"pilot killed", [](Helicopter&, Actor& p) { p.SetDead(Actor::DeathCause::Headshot); }, 2.5},
      {"shot down",
       [](Helicopter& h, Actor&) {
         ProjectileHitData hit;
         hit.damage = 250;
         h.OnHit(hit);
       },
       2.5},
      {"shot down over nothing",
       [](Helicopter& h, Actor&) {
         h.GetTransform()->SetPosition({200, 10, 200});
         ProjectileHitData hit;
         hit.damage = 250;
         h.OnHit(hit);
       },
       3.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    Helicopter* heli = Flying();
    StepSeconds(2);
    ASSERT_TRUE(heli->InAir());
    c.kill(*heli, *pilot);
    StepSeconds(0.1);
    EXPECT_FALSE(heli->IsVehicleAvailable());
    EXPECT_FALSE(heli->GetComponent<eng::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(heli->Exploded());
    StepSeconds(c.crashWithin);
    EXPECT_TRUE(heli->Exploded());
    EXPECT_EQ(LinesWith(log, "crashed"), 1u);
    EXPECT_EQ(heli->blades[0]->staticObj->GetTransform()->ChildCount(), 0);
    for (const eng::Ref<eng::GameObject>& part : heli->toRb) {
      EXPECT_NE(part->GetComponent<DeadlyPhysics>(), nullptr);
      EXPECT_FLOAT_EQ(part->GetComponent<eng::Rigidbody>()->Mass(), 100);
    }
    if (c.name == "pilot killed") {
      EXPECT_EQ(heli->GetHealth().currentHealth, 200);
    }
    StepSeconds(4);
    EXPECT_EQ(LinesWith(log, "crashed"), 1u);
    eng::Destroy(heli->GetGameObject());
    eng::Destroy(pilot->GetGameObject());
    StepFrames(1);
  }
}

// A blast reaching a helicopter on the ground crashes it once, however often it is reached: one
// crash, one blast of its own.
TEST_F(HelicopterTest, ABlastOnTheGroundCrashesItOnce) {
  Helicopter* heli = Manned({40, 0, 20});
  int blasts = 0;
  const eng::Connection counting =
      GameEvents::onExplosion.Subscribe([&blasts](Vector3) { ++blasts; });
  eng::LogCapture log;
  const ExplosionData data{heli->GetTransform()->Position(), nullptr};
  heli->OnExplosion(data);
  heli->OnExplosion(data);
  heli->OnKilled();
  heli->Crash();
  EXPECT_TRUE(heli->Exploded());
  EXPECT_EQ(LinesWith(log, "crashed"), 1u);
  EXPECT_EQ(blasts, 1);
}

// A speed of 0 or below would make the flight last for ever: refused, the old one kept.
TEST_F(HelicopterTest, RefusesSpeedsOfZeroOrBelow) {
  Helicopter* heli = Manned({40, 0, 20});
  heli->SetSpeed(4);
  eng::LogCapture log;
  heli->SetSpeed(0);
  heli->SetSpeed(-3);
  EXPECT_FLOAT_EQ(heli->Speed(), 4);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2u);
}

}  // namespace
