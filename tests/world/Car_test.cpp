#include "world/Car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim/ParticleSystem.h"
#include "core/GameEvents.h"
#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/Projectile.h"
#include "world/BezierSpline.h"
#include "world/DeadlyPhysics.h"
#include "world/Explosive.h"
#include "world/VehicleScene.h"
#include "world/Wait.h"

namespace {

using eng::Vector3;
using Seats = Vehicle::Seats;

// Counts the ends of its rider's rides.
class Arrivals : public BaseBehaviour {
  ENG_OBJECT(Arrivals, BaseBehaviour)

 public:
  int arrivals = 0;
  void StartNext(Actor&) override {}
  void OnPathFinished(Actor&) override { ++arrivals; }
};
ENG_REGISTER(Arrivals)

class CarTest : public test::VehicleScene {
 protected:
  void SetUp() override {
    VehicleScene::SetUp();
    MakeYard(80);
    CreateRegistry();
  }
  void TearDown() override {
    eng::Time::timeScale = 1;
    VehicleScene::TearDown();
  }

  // A straight road north, 30 long.
  static BezierSpline* Straight(float length = 30) {
    return MakeSpline(
        {{10, 0, 5}, {10, 0, 5 + length / 3}, {10, 0, 5 + 2 * length / 3}, {10, 0, 5 + length}});
  }
  // 40 north, then a sharp bend east and 20 more.
  static BezierSpline* Bend() {
    return MakeSpline(
        {{10, 0, 5}, {10, 0, 18}, {10, 0, 31}, {10, 0, 45}, {10, 0, 47}, {12, 0, 49}, {30, 0, 49}});
  }

  // A car on the path with a seated driver, its engine on; its top speed reached at once.
  Car* Driven(BezierSpline* path, float deceleration = 1, Arrivals** told = nullptr) {
    Car* car = MakeCar(path, {0.5f, 600, deceleration});
    ActorBehaviour* lists = MakeLists();
    auto ride = std::make_unique<Arrivals>();
    if (told != nullptr) *told = ride.get();
    lists->calm.push_back(std::move(ride));
    Actor* driver = MakeActor(car->GetTransform()->Position() + Vector3{-2, 0, 0}, lists);
    Seat(*driver, *car, Seats::Driver);
    car->ToggleEngine(true);
    return car;
  }

  // Frames until the car has arrived (or `limit`), the speed of each.
  std::vector<float> DriveToTheEnd(Car& car, int limit = 2000) {
    std::vector<float> speeds;
    while (car.EngineRunning() && static_cast<int>(speeds.size()) < limit) {
      StepFrames(1);
      speeds.push_back(car.Speed());
    }
    return speeds;
  }
};

// The arc-length table makes equal steps of the fraction equal distances; a spline of fewer than
// four points or of no length is no path.
TEST_F(CarTest, SplineMeasuresItsLengthAndRefusesWhatIsNoPath) {
  BezierSpline* road = Straight(30);
  road->CalculateArcLenghts(100);
  EXPECT_TRUE(road->IsPath());
  EXPECT_NEAR(road->GetAccurateDistance(), 30, 0.01f);
  EXPECT_LT(Vector3::Distance(road->GetAccuratePoint(0.5f), {10, 0, 20}), 0.05f);
  EXPECT_LT(Vector3::Distance(road->GetAccurateDirection(0.2f), {0, 0, 1}), 1e-3f);

  BezierSpline* bend = Bend();
  bend->CalculateArcLenghts(100);
  const float quarter = Vector3::Distance(bend->GetAccuratePoint(0), bend->GetAccuratePoint(0.25f));
  EXPECT_NEAR(quarter, bend->GetAccurateDistance() / 4, 0.3f);

  for (BezierSpline* none : {MakeSpline({{1, 0, 1}, {1, 0, 2}, {1, 0, 3}}),
                             MakeSpline({{2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2}})}) {
    eng::LogCapture log;
    Car* car = MakeCar(none, {});
    car->GetTransform()->SetPosition({30, 0, 30});
    EXPECT_TRUE(log.Contains("no path", eng::LogLevel::Warning)) << none->points.size();
    ActorBehaviour* lists = MakeLists();
    Actor* driver = MakeActor({28, 0, 30}, lists);
    Seat(*driver, *car, Seats::Driver);
    car->ToggleEngine(true);
    StepFrames(30);
    EXPECT_EQ(car->GetTransform()->Position(), Vector3(30, 0, 30));
    EXPECT_EQ(car->Speed(), 0);
  }
}

// On a straight road the car holds its top speed until the last tenth, brakes there to no less
// than a twentieth of it, and stops at the end: engine off, speed 0, its driver told once. On a
// road with a bend it slows before the bend, but not below half its top speed.
TEST_F(CarTest, SlowsForTheBendAndStopsAtTheEnd) {
  Arrivals* told = nullptr;
  Car* straight = Driven(Straight(30), 1, &told);
  const std::vector<float> speeds = DriveToTheEnd(*straight);
  ASSERT_LT(speeds.size(), 2000u);
  // 30 units at 0.5 a frame: 60 frames at top speed, a few more braking.
  EXPECT_GE(speeds.size(), 60u);
  EXPECT_LE(speeds.size(), 75u);
  for (size_t i = 0; i < 50; ++i)
    EXPECT_FLOAT_EQ(speeds[i], 0.5f) << i;
  EXPECT_LT(*std::min_element(speeds.begin() + 50, speeds.end() - 1), 0.5f);
  EXPECT_GE(*std::min_element(speeds.begin(), speeds.end() - 1), 0.5f / 20);
  EXPECT_EQ(straight->Speed(), 0);
  EXPECT_FLOAT_EQ(straight->Progress(), 1);
  EXPECT_FALSE(straight->Driving());
  EXPECT_LT(Vector3::Distance(straight->GetTransform()->Position(), {10, 0, 35}), 0.01f);
  EXPECT_EQ(told->arrivals, 1);
  StepFrames(30);
  EXPECT_EQ(told->arrivals, 1);
  EXPECT_LT(straight->Speed(), 0.5f / 20);

  Car* bending = Driven(Bend(), 3);
  const std::vector<float> bendSpeeds = DriveToTheEnd(*bending);
  // Before the last tenth (the bend lies well before it).
  const auto before = bendSpeeds.begin() + static_cast<long>(bendSpeeds.size() * 6 / 10);
  const float slowest = *std::min_element(bendSpeeds.begin(), before);
  EXPECT_LT(slowest, 0.45f);
  EXPECT_GE(slowest, 0.25f - 3.0f / 60);
  EXPECT_FALSE(bending->Driving());
}

// The speed is a distance per frame: slow motion covers the same distance each frame. A closed
// path goes round for ever and never arrives.
TEST_F(CarTest, SpeedIsPerFrameAndALoopNeverArrives) {
  Car* car = Driven(Straight(60));
  StepFrames(10);
  const auto covered = [&] {
    const Vector3 from = car->GetTransform()->Position();
    StepFrames(10);
    return Vector3::Distance(from, car->GetTransform()->Position());
  };
  const float normal = covered();
  eng::Time::timeScale = 0.25f;
  EXPECT_NEAR(covered(), normal, 1e-3f);
  EXPECT_NEAR(normal, 5, 1e-2f);

  Arrivals* told = nullptr;
  Car* round = Driven(MakeSpline({{40, 0, 10},
                                  {60, 0, 10},
                                  {60, 0, 40},
                                  {40, 0, 40},
                                  {20, 0, 40},
                                  {20, 0, 10},
                                  {40, 0, 10}},
                                 true),
                      1, &told);
  float last = 0;
  int wraps = 0;
  for (int i = 0; i < 2000; ++i) {
    StepFrames(1);
    if (round->Progress() < last) ++wraps;
    last = round->Progress();
  }
  EXPECT_GE(wraps, 2);
  EXPECT_TRUE(round->Driving());
  EXPECT_EQ(told->arrivals, 0);
}

// Damage: smoke below two thirds of the life, thicker below a third; at 0 the car blows up once:
// everyone leaves, its collider goes, its parts fall and its own blast makes them dangerous. The
// blast's event is raised by the explosion and by the car (as the design has it); a later blast
// on the wreck raises nothing more.
TEST_F(CarTest, DamageSmokesAndBlowsUpOnce) {
  Arrivals* told = nullptr;
  Car* car = Driven(Straight(30), 1, &told);
  car->ToggleEngine(false);
  eng::GameObject* smoke = car->smokeEffect->GetChild(0)->GetGameObject();
  auto* particles = smoke->GetComponent<eng::ParticleSystem>();
  int blasts = 0;
  const eng::Connection counting =
      GameEvents::onExplosion.Subscribe([&blasts](Vector3) { ++blasts; });

  ProjectileHitData hit;
  hit.damage = 50;
  car->OnHit(hit);
  EXPECT_FALSE(smoke->ActiveSelf());  // 0.75 left
  hit.damage = 100;
  car->OnHit(hit);
  EXPECT_TRUE(smoke->ActiveSelf());  // 0.25 left
  EXPECT_FLOAT_EQ(particles->EmissionRateMultiplier(), 5);
  EXPECT_TRUE(car->AliveCheck());

  eng::LogCapture log;
  car->OnHit(hit);
  EXPECT_FALSE(car->AliveCheck());
  EXPECT_TRUE(log.Contains("exploded", eng::LogLevel::Info));
  EXPECT_EQ(blasts, 2);
  EXPECT_EQ(told->arrivals, 2);  // arrived, then made to leave
  EXPECT_FALSE(car->GetSeat(Seats::Driver)->takenBy);
  EXPECT_FALSE(smoke->ActiveSelf());
  for (const eng::Collider* collider : car->mainCollider->GetComponents<eng::Collider>())
    EXPECT_FALSE(collider->Enabled());
  for (const eng::Rigidbody* part : car->colliders->GetComponentsInChildren<eng::Rigidbody>()) {
    EXPECT_FALSE(part->IsKinematic());
    EXPECT_NE(part->GetComponent<DeadlyPhysics>(), nullptr) << part->Name();
  }

  car->OnExplosion(ExplosionData{car->GetTransform()->Position(), nullptr});
  car->OnHit(hit);
  EXPECT_EQ(blasts, 2);
  const std::vector<eng::LogLine> lines = log.Lines();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const eng::LogLine& l) { return l.text.find("exploded") != std::string::npos; }),
            1);
}

}  // namespace
