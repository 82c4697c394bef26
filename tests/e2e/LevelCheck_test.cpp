// Every shipped level, loaded as the world loads it into a grid set as the gameplay scene sets it:
// the level reads strictly, its grid scans (every link and area as the rules read node by node
// give them), it has a player spot for each way the level lists and the catalogue let it be
// played, its people stand on walkable ground, each target is in clear
// sight (glass and ice, which every shot flies through, hide nothing) of every player spot the
// level can be played from and inside that spot's turning range (a driver or pilot in its seat at
// the start and where its ride ends), and the street's people can reach every exit, cover and
// point of interest. No passer-by stands or walks in a line of fire or under a helicopter's
// flight, where it could crash on him.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "nav/GridGraph.h"
#include "nav/PathSmoother.h"
#include "nav/Pathfinder.h"
#include "nav/Seeker.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "platform/nav/GraphRules.h"
#include "player/CameraConfig.h"
#include "player/IHittable.h"
#include "player/PlayerCamera.h"
#include "support/EngineTest.h"
#include "tween/CatmullRomPath.h"
#include "world/ActorBehaviour.h"
#include "world/ActorSpot.h"
#include "world/BezierSpline.h"
#include "world/Car.h"
#include "world/EnemySpot.h"
#include "world/ExitPoint.h"
#include "world/Fly.h"
#include "world/GoTo.h"
#include "world/Helicopter.h"
#include "world/LevelsData.h"
#include "world/POIPoints.h"
#include "world/Patrol.h"
#include "world/PedestrianSpot.h"
#include "world/PlayerSpot.h"
#include "world/StartInVehicle.h"
#include "world/WalkAround.h"
#include "world/World.h"
#include "world/WorldInfo.h"

namespace {

namespace fs = std::filesystem;
using eng::Vector3;

constexpr float kPi = 3.14159265f;

// A way a level can be chosen: the mode and range its player spot must serve.
struct Need {
  ShootingMode mode;
  SniperShootingRange range;
  const char* what;
};

class LevelCheckTest : public test::EngineTest {
 protected:
  // The level's needs by resource path, from the built-in lists and the catalogue.
  static std::map<std::string, std::vector<Need>> Needs() {
    WorldInfo::Initialize();
    const LevelsData* catalogue = eng::Resources::Load<LevelsData>("Data/Levels");
    std::map<std::string, std::vector<Need>> needs;
    const auto each = [](const std::optional<WorldInfo::Levels>& lists, auto&& add) {
      if (!lists) return;
      for (const auto& [world, list] : *lists) {
        for (const std::string& name : list.list)
          add(static_cast<int>(world), name);
      }
    };
    const auto sniper = [&](int world, const std::string& name) {
      std::vector<Need>& level = needs["Levels/World_" + std::to_string(world) + "/" + name];
      if (!level.empty()) return;
      level.push_back({ShootingMode::Sniper, SniperShootingRange::Short, "Sniper Short"});
      const SniperShootingRange* range =
          catalogue != nullptr ? catalogue->range_map.Find(name) : nullptr;
      if (range != nullptr && HasFlag(*range, SniperShootingRange::Medium))
        level.push_back({ShootingMode::Sniper, SniperShootingRange::Medium, "Sniper Medium"});
    };
    each(WorldInfo::general, sniper);
    each(WorldInfo::newLevels, sniper);
    each(WorldInfo::automatic, [&](int world, const std::string& name) {
      needs["Levels/World_" + std::to_string(world) + "/" + name].push_back(
          {ShootingMode::Automatic, SniperShootingRange::Short, "Automatic"});
    });
    each(WorldInfo::bosses, [&](int world, const std::string& name) {
      const std::string n = std::to_string(world);
      // A boss level's mode comes from its first player spot; its range is Short.
      needs["Levels/World_" + n + "/Boss_" + n + "/" + name].push_back(
          {ShootingMode{}, SniperShootingRange::Short, "the boss spot"});
    });
    return needs;
  }

  // The grid settings of the shipped gameplay scene's path-finding component.
  static eng::GridGraphSettings SceneGrid() {
    std::ifstream in(ShippedContent() / "Scenes" / "Gameplay.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<eng::Json> scene = eng::ParseJson(text);
    eng::GridGraphSettings grid;
    const std::function<bool(const eng::Json&)> find = [&](const eng::Json& j) {
      if (j.is_object()) {
        const auto type = j.find("type");
        if (type != j.end() && *type == "Pathfinder" && j.contains("grid"))
          return eng::FromJson(grid, j["grid"]);
        for (const auto& [key, value] : j.items()) {
          if (find(value)) return true;
        }
      } else if (j.is_array()) {
        for (const eng::Json& value : j) {
          if (find(value)) return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(scene && find(*scene)) << "no Pathfinder in the gameplay scene";
    return grid;
  }
};

// The first spot that serves the need, as the world chooses.
PlayerSpot* Serving(const std::vector<PlayerSpot*>& spots, const Need& need) {
  const bool ignoreRange =
      HasFlag(need.mode, ShootingMode::Automatic) || HasFlag(need.mode, ShootingMode::Explosive);
  for (PlayerSpot* spot : spots) {
    if (HasFlag(spot->mode, need.mode) && (ignoreRange || HasFlag(spot->range, need.range)))
      return spot;
  }
  return nullptr;
}

std::string NameOf(const eng::Component& c) {
  return c.GetGameObject()->Name();
}

struct Scope {
  Vector3 eye;
  float yaw = 0, pitch = 0;
};

// The scope's eye aimed at `target`, and the turn that aims it; `camera` is the spot's own. The
// eye is the camera holder close up, 0.85 above the pivot "Cam/Extra", which turns to aim.
Scope Aimed(const PlayerSpot& spot, PlayerCamera& camera, const Vector3& target) {
  const eng::Transform* pivot = camera.GetCameraHolder()->Parent();
  const eng::Quaternion facing = spot.GetTransform()->Rotation();
  const Vector3 lift{0, 0.85f, 0};
  Scope scope{pivot->Position() + lift};
  for (int pass = 0; pass < 2; ++pass) {
    const Vector3 local = eng::Quaternion::Inverse(facing) * (target - scope.eye);
    scope.yaw = std::atan2(local.x, local.z) * 180 / kPi;
    scope.pitch = std::atan2(-local.y, std::hypot(local.x, local.z)) * 180 / kPi;
    scope.eye =
        pivot->Position() + facing * eng::Quaternion::Euler(scope.pitch, scope.yaw, 0) * lift;
  }
  return scope;
}

// Why `spot` cannot shoot at `target` through the scope; empty when it can.
std::string Sight(PlayerSpot& spot, const Vector3& target) {
  auto* camera = spot.GetGameObject()->GetComponent<PlayerCamera>();
  if (camera == nullptr) return "it has no PlayerCamera";
  const CameraConfig& config = *camera->GetConfig();
  const auto [eye, yaw, pitch] = Aimed(spot, *camera, target);
  if (yaw < config.min.x || yaw > config.max.x || pitch < config.min.y || pitch > config.max.y)
    return "it lies outside the turning range (yaw " + std::to_string(yaw) + ", pitch " +
           std::to_string(pitch) + " for " + config.ToString() + ")";
  const Vector3 to = target - eye;
  // A shot flies on through what lets every shot through (glass, ice): it hides nothing.
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(eye, to.Normalized(), to.Magnitude())) {
    auto* hittable = hit.rigidbody != nullptr
                         ? hit.rigidbody->GetGameObject()->GetComponentInParent<IHittable>()
                         : nullptr;
    if (hittable != nullptr && !hittable->DestroysProjectile() && hittable->IgnoreMultiHitCheck())
      continue;
    return "the view is blocked by " + hit.collider->GetGameObject()->Name();
  }
  return "";
}

// The points `heights` above `feet`.
std::vector<Vector3> Lifted(const Vector3& feet, const std::vector<float>& heights) {
  std::vector<Vector3> points;
  for (const float height : heights)
    points.push_back(feet + Vector3{0, height, 0});
  return points;
}

// Where a target is shot at: where it stands or, seated in a vehicle from the start, in its seat
// there and in its seat where the ride ends (the car parked at the end of its road, the
// helicopter at its last waypoint).
std::vector<Vector3> AimPoints(const EnemySpot& target) {
  // A standing target's chest and head (a roof's edge can hide the head alone); a roof sniper's
  // shoulders.
  const std::vector<float> heights =
      target.stationary ? std::vector<float>{0.5f} : std::vector<float>{1.3f, 1.7f};
  std::vector<Vector3> points = Lifted(target.GetTransform()->Position(), heights);
  const auto* lists = target.GetComponent<ActorBehaviour>();
  const auto* start = lists != nullptr && !lists->calm.empty()
                          ? dynamic_cast<const StartInVehicle*>(lists->calm.front().get())
                          : nullptr;
  const Vehicle* vehicle = start != nullptr ? start->car.Get() : nullptr;
  const Vehicle::SeatData* seat = vehicle != nullptr ? vehicle->GetSeat(start->seat) : nullptr;
  if (seat == nullptr || !seat->seat) return points;
  points = Lifted(seat->seat->Position(), heights);
  const Vector3 local = vehicle->GetTransform()->InverseTransformPoint(seat->seat->Position());
  if (const auto* car = dynamic_cast<const Car*>(vehicle);
      car != nullptr && car->path && car->path->IsPath()) {
    const eng::Quaternion facing =
        eng::Quaternion::LookRotation(car->path->GetAccurateDirection(1));
    for (const Vector3& p : Lifted(car->path->GetAccuratePoint(1) + facing * local, heights))
      points.push_back(p);
  }
  for (const auto& behaviour : lists->calm) {
    const auto* fly = dynamic_cast<const Fly*>(behaviour.get());
    if (fly != nullptr && !fly->path.empty() && fly->path.back())
      for (const Vector3& p : Lifted(fly->path.back()->Position() + local, heights))
        points.push_back(p);
  }
  return points;
}

// Where a passer-by stands, or the ground one of his walks covers, and which.
struct Ground {
  std::string who;
  std::string does;  // "stands", "walks from (x, z) to (x, z)"
  std::vector<Vector3> feet;
};

std::string Place(const Vector3& p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.z);
  return text;
}

// The points a quarter of a metre apart along a walk's waypoints.
std::vector<Vector3> Along(const std::vector<Vector3>& waypoints) {
  std::vector<Vector3> feet;
  if (waypoints.empty()) return feet;
  feet.push_back(waypoints.front());
  for (size_t i = 1; i < waypoints.size(); ++i) {
    const Vector3 from = waypoints[i - 1], to = waypoints[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(from, to) / 0.25f)));
    for (int k = 1; k <= steps; ++k)
      feet.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
  }
  return feet;
}

// The radius of the blast in a template, as its Explosive sets it; 0 without one.
float BlastRadius(const eng::Json& j) {
  if (j.is_object()) {
    if (j.value("type", "") == "Explosive") return j.value("radius", 0.0f);
    for (const auto& [key, value] : j.items()) {
      if (const float radius = BlastRadius(value); radius > 0) return radius;
    }
  } else if (j.is_array()) {
    for (const eng::Json& value : j) {
      if (const float radius = BlastRadius(value); radius > 0) return radius;
    }
  }
  return 0;
}

// The legs a passer-by walks while calm: a stroll from his spot to every point and between any
// two, or a patrol's round of places.
std::vector<std::pair<Vector3, Vector3>> Legs(const PedestrianSpot& walker,
                                              const std::vector<Vector3>& points) {
  std::vector<std::pair<Vector3, Vector3>> legs;
  const Vector3 at = walker.GetTransform()->Position();
  const auto* lists = walker.GetComponent<ActorBehaviour>();
  if (lists == nullptr) return legs;
  for (const auto& behaviour : lists->calm) {
    if (dynamic_cast<const WalkAround*>(behaviour.get()) != nullptr) {
      for (const Vector3& p : points) {
        legs.emplace_back(at, p);
        for (const Vector3& q : points) {
          if (q != p) legs.emplace_back(p, q);
        }
      }
    } else if (const auto* patrol = dynamic_cast<const Patrol*>(behaviour.get())) {
      std::vector<Vector3> stops;
      for (const auto& step : patrol->route) {
        if (dynamic_cast<GoTo<eng::Transform>*>(step.get()) != nullptr ||
            dynamic_cast<GoTo<Vector3>*>(step.get()) != nullptr)
          stops.push_back(step->GetPoint());
      }
      Vector3 from = at;
      for (size_t i = 0; i <= stops.size() && !stops.empty(); ++i) {
        const Vector3 to = stops[i % stops.size()];
        legs.emplace_back(from, to);
        from = to;
      }
    }
  }
  return legs;
}

// What the check found in one level: faults of any kind, and the targets a player spot cannot
// shoot at.
struct Findings {
  std::vector<std::string> faults;
  std::vector<std::string> sight;
};

// The world of the gameplay scene as far as the check needs it: the level root, the world that
// loads what stands under it and the scene's path-finding grid.
class LevelChecker {
 public:
  explicit LevelChecker(const eng::GridGraphSettings& grid) {
    eng::GameObject* holder = eng::GameObject::Create("World");
    pathfinder_ = holder->AddComponent<eng::Pathfinder>();
    pathfinder_->grid = grid;
    world_ = holder->AddComponent<World>();
    world_->editor = eng::GameObject::Create("Level", holder->GetTransform())->GetTransform();
    // A walker's path search, as every person has it.
    eng::GameObject* walker = eng::GameObject::Create("Walker", holder->GetTransform());
    seeker_ = walker->AddComponent<eng::Seeker>();
    walker->AddComponent<eng::PathSmoother>();
  }

  // Loads the level at `path` as the world does, checks it and takes it out again (gone at the
  // end of the frame).
  Findings Check(const std::string& path, const std::vector<Need>& needs) {
    Findings found;
    if (!eng::Resources::Exists(path)) {
      found.faults.push_back(path + " has no file");
      return found;
    }
    found.faults = eng::ContentLoader::Check(path);
    eng::GameObject* level =
        eng::Instantiate(*eng::Resources::Load<eng::Template>(path), world_->editor.Get(), false);
    bool loaded = false;
    world_->Load([&loaded] { loaded = true; });
    if (!loaded) {
      found.faults.push_back(path + " did not load");
    } else {
      eng::Physics::SyncTransforms();
      Inspect(path, *level, needs, found);
    }
    level->GetTransform()->SetParent(nullptr);
    level->SetActive(false);
    eng::Destroy(level);
    return found;
  }

 private:
  void Inspect(const std::string& path, const eng::GameObject& level,
               const std::vector<Need>& needs, Findings& found) const {
    const eng::GridGraph& graph = pathfinder_->Graph();
    for (const std::string& fault : {test::LinkFault(graph), test::AreaFault(graph)})
      if (!fault.empty()) found.faults.push_back(path + ": in the grid, " + fault);
    const std::vector<PlayerSpot*> spots = level.GetComponentsInChildren<PlayerSpot>(true);
    std::vector<PlayerSpot*> played;
    for (const Need& need : needs) {
      PlayerSpot* spot = Serving(spots, need);
      if (spot == nullptr)
        found.faults.push_back(path + " has no player spot for " + need.what);
      else if (std::find(played.begin(), played.end(), spot) == played.end())
        played.push_back(spot);
    }

    // Where each person stands, and the area of the street's people.
    std::optional<uint32_t> street;
    const auto node = [&graph](const Vector3& at) {
      const int n = graph.NearestWalkableNode(at, 0.6f);
      return n >= 0 && std::abs(graph.Position(n).y - at.y) < 0.35f ? n : -1;
    };
    for (const ActorSpot* spot : level.GetComponentsInChildren<ActorSpot>(true)) {
      const int n = node(spot->GetTransform()->Position());
      if (n < 0) {
        found.faults.push_back(path + ": " + NameOf(*spot) + " does not stand on walkable ground");
        continue;
      }
      const auto* enemy = dynamic_cast<const EnemySpot*>(spot);
      if (enemy != nullptr && enemy->stationary) continue;
      if (!street) street = graph.Area(n);
      if (graph.Area(n) != *street)
        found.faults.push_back(path + ": " + NameOf(*spot) +
                               " cannot walk to the level's other people");
    }
    if (const auto* poi = level.GetComponent<POIPoints>(); poi != nullptr && street) {
      std::vector<const PointOfInterest*> places;
      for (const auto& point : poi->points)
        places.push_back(point.Get());
      for (const auto& cover : poi->cover)
        places.push_back(cover.Get());
      for (const auto& exit : poi->exits)
        places.push_back(exit.Get());
      if (poi->exits.empty()) found.faults.push_back(path + " has no exit");
      for (const PointOfInterest* place : places) {
        if (place == nullptr) continue;
        const int n = node(place->GetTransform()->Position());
        if (n < 0 || graph.Area(n) != *street)
          found.faults.push_back(path + ": " + NameOf(*place) +
                                 " cannot be reached by the level's people");
      }
    }

    const std::vector<Ground> passers = Passers(level);
    for (const EnemySpot* target : level.GetComponentsInChildren<EnemySpot>(true)) {
      for (const Vector3& aim : AimPoints(*target)) {
        for (PlayerSpot* spot : played) {
          const std::string why = Sight(*spot, aim);
          if (!why.empty())
            found.sight.push_back(path + ": " + NameOf(*target) + " cannot be shot from " +
                                  NameOf(*spot) + ": " + why);
          if (const std::string who = InTheWay(*spot, aim, passers); !who.empty())
            found.faults.push_back(path + ": " + who + " in the line of fire from " +
                                   NameOf(*spot) + " at " + NameOf(*target));
        }
      }
    }
    for (const std::string& who : UnderFlights(level, passers))
      found.faults.push_back(path + ": " + who);
  }

  // Every passer-by where he stands and the ground of each calm walk, as his path search leads
  // him.
  std::vector<Ground> Passers(const eng::GameObject& level) const {
    std::vector<Vector3> points;
    if (const auto* poi = level.GetComponent<POIPoints>(); poi != nullptr) {
      for (const auto& point : poi->points) {
        if (point) points.push_back(point->GetTransform()->Position());
      }
    }
    std::vector<Ground> passers;
    for (const PedestrianSpot* walker : level.GetComponentsInChildren<PedestrianSpot>(true)) {
      passers.push_back({NameOf(*walker), "stands", {walker->GetTransform()->Position()}});
      for (const auto& [from, to] : Legs(*walker, points)) {
        const eng::Path way = seeker_->Answer(from, {to});
        if (!way.error)
          passers.push_back({NameOf(*walker), "walks from " + Place(from) + " to " + Place(to),
                             Along(way.vectorPath)});
      }
    }
    return passers;
  }

  // The passers-by a helicopter shot down over its flight could crash on: it comes down about
  // where it was hit, in the blast of its explosion, and drifts a little as it tumbles.
  static std::vector<std::string> UnderFlights(const eng::GameObject& level,
                                               const std::vector<Ground>& passers) {
    constexpr float kDrift = 1;
    std::vector<std::string> found;
    for (const EnemySpot* pilot : level.GetComponentsInChildren<EnemySpot>(true)) {
      const auto* lists = pilot->GetComponent<ActorBehaviour>();
      if (lists == nullptr) continue;
      for (const auto& behaviour : lists->calm) {
        const auto* fly = dynamic_cast<const Fly*>(behaviour.get());
        const Helicopter* heli = fly != nullptr ? fly->heli.Get() : nullptr;
        if (heli == nullptr) continue;
        std::vector<Vector3> way{heli->GetTransform()->Position()};
        for (const auto& point : fly->path) {
          if (point) way.push_back(point->Position());
        }
        const eng::Template* blast = heli->explosive.Get();
        const float reach = kDrift + (blast != nullptr ? BlastRadius(blast->Root()) : 0);
        const eng::CatmullRomPath flight(way, 10);
        for (const Ground& ground : passers) {
          const bool under = std::any_of(ground.feet.begin(), ground.feet.end(), [&](Vector3 at) {
            for (int i = 0; i <= 200; ++i) {
              const Vector3 over = flight.At(static_cast<float>(i) / 200);
              if (std::hypot(over.x - at.x, over.z - at.z) < reach) return true;
            }
            return false;
          });
          if (under)
            found.push_back(ground.who + " " + ground.does + " where " + NameOf(*heli) +
                            " could crash");
        }
      }
    }
    return found;
  }

  // The passer-by who stands or walks near the shot's line at `aim`, before it or behind it where
  // the shot flies on through people until something solid stops it; empty when there is none.
  static std::string InTheWay(PlayerSpot& spot, const Vector3& aim,
                              const std::vector<Ground>& passers) {
    auto* camera = spot.GetGameObject()->GetComponent<PlayerCamera>();
    if (camera == nullptr) return "";
    const Vector3 eye = Aimed(spot, *camera, aim).eye;
    const Vector3 to = aim - eye;
    const float length = to.Magnitude(), reach = 40;
    const Vector3 dir = to.Normalized();
    for (const Ground& ground : passers) {
      for (const Vector3& feet : ground.feet) {
        for (const Vector3& body : Lifted(feet, {0.3f, 0.9f, 1.3f, 1.7f})) {
          const float t = std::clamp(Vector3::Dot(body - eye, dir), 0.0f, length + reach);
          const Vector3 near = eye + dir * t;
          if ((body - near).Magnitude() >= 0.5f) continue;
          if (t > length) {
            const Vector3 on = near - aim;
            bool stopped = false;
            for (const eng::RaycastHit& hit :
                 eng::Physics::RaycastAll(aim, on.Normalized(), on.Magnitude())) {
              auto* hittable = hit.collider->GetGameObject()->GetComponentInParent<IHittable>();
              stopped = stopped || hittable == nullptr || hittable->DestroysProjectile();
            }
            if (stopped) continue;
          }
          return ground.who + " " + ground.does;
        }
      }
    }
    return "";
  }

  eng::Pathfinder* pathfinder_ = nullptr;
  eng::Seeker* seeker_ = nullptr;
  World* world_ = nullptr;
};

TEST_F(LevelCheckTest, EveryShippedLevelCanBePlayedFromEachOfItsSpots) {
  const auto started = std::chrono::steady_clock::now();
  Restart(ShippedContent());
  const std::map<std::string, std::vector<Need>> needs = Needs();
  ASSERT_FALSE(needs.empty());

  // Every level file is one the lists name.
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ShippedContent() / "Levels")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    ++files;
    const std::string path =
        fs::relative(entry.path(), ShippedContent()).replace_extension().generic_string();
    EXPECT_TRUE(needs.count(path) == 1) << path << " is in no level list";
  }
  EXPECT_EQ(files, needs.size());

  LevelChecker checker(SceneGrid());
  for (const auto& [path, levelNeeds] : needs) {
    const Findings found = checker.Check(path, levelNeeds);
    for (const std::string& fault : found.faults)
      ADD_FAILURE() << fault;
    for (const std::string& blind : found.sight)
      ADD_FAILURE() << blind;
    StepFrames(1);
  }
  std::printf("[ levels   ] %zu levels checked in %.0f ms\n", needs.size(),
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                  .count());
}

// The child `name` of the level's group `group`.
eng::Json& Child(eng::Json& level, const std::string& group, const std::string& name) {
  for (eng::Json& g : level["children"]) {
    if (g.value("name", "") != group) continue;
    for (eng::Json& child : g["children"]) {
      if (child.value("name", "") == name) return child;
    }
  }
  ADD_FAILURE() << group << "/" << name << " is not in the level";
  static eng::Json none;
  return none = eng::Json::object();
}

// Shipped levels spoilt in several ways: the check names each fault, and finds nothing else.
TEST_F(LevelCheckTest, ASpoiltLevelIsCaught) {
  struct Spoil {
    const char* level;
    std::function<void(eng::Json&)> spoil;
    // What the check says about it, among the faults or among the targets it cannot shoot at.
    std::vector<std::string> faults, sight;
  };
  const Spoil spoils[] = {
      {"World_2/Level_2_507",
       [](eng::Json& level) {
         for (eng::Json& group : level["children"]) {
           if (group.value("name", "") != "PlayerSpots") continue;
           eng::Json& spots = group["children"];
           spots.erase(std::remove_if(spots.begin(), spots.end(),
                                      [](const eng::Json& g) { return g["name"] == "Medium"; }),
                       spots.end());
         }
       },
       {"has no player spot for Sniper Medium"},
       {}},
      // Behind the lookout is outside the city too.
      {"World_2/Level_2_507",
       [](eng::Json& level) {
         Child(level, "EnemySpots", "EnemySpot_1")["position"] = {-6, 0, -10.5};
       },
       {"EnemySpot_1 does not stand on walkable ground"},
       {"EnemySpot_1 cannot be shot from PlayerSpot_Short"}},
      {"World_2/Level_2_507",
       [](eng::Json& level) {
         Child(level, "POI", "Exit_Highway_North")["position"] = {-6, 30, -6};
       },
       {"Exit_Highway_North cannot be reached"},
       {}},
      // A passer-by off every line of fire who walks up to where an enemy stands.
      {"World_2/Level_2_507",
       [](eng::Json& level) {
         eng::Json& walker = Child(level, "PedestrianSpots", "PedestrianSpot_1");
         const eng::Json enemy = Child(level, "EnemySpots", "EnemySpot_2")["position"];
         walker["components"][2]["calm"] = {
             {{"type", "Patrol"},
              {"route",
               {{{"type", "GoTo<Vector3>"}, {"position", enemy}},
                {{"type", "GoTo<Vector3>"}, {"position", walker["position"]}}}}}};
       },
       {"PedestrianSpot_1 walks from"},
       {}},
      // A passer-by under the helicopter's way.
      {"World_2/Level_2_2",
       [](eng::Json& level) {
         const eng::Json over = Child(level, "Vehicles", "Helicopter_1_Flight")["children"][0];
         eng::Json& walker = Child(level, "PedestrianSpots", "PedestrianSpot_1");
         walker["position"] = {over["position"][0], 0, over["position"][2]};
       },
       {"PedestrianSpot_1 stands where Helicopter_1 could crash"},
       {}},
  };
  const fs::path content = DataFolder() / "content";
  fs::copy(ShippedContent(), content, fs::copy_options::recursive);
  std::map<std::string, std::vector<const Spoil*>> byLevel;
  for (const Spoil& spoil : spoils)
    byLevel[spoil.level].push_back(&spoil);
  for (const auto& [name, list] : byLevel) {
    const fs::path file = content / "Levels" / (name + ".json");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<eng::Json> level = eng::ParseJson(text);
    ASSERT_TRUE(level) << name;
    for (const Spoil* spoil : list)
      spoil->spoil(*level);
    std::ofstream(file) << level->dump();
  }
  Restart(content);
  const std::map<std::string, std::vector<Need>> needs = Needs();
  LevelChecker checker(SceneGrid());
  for (const auto& [name, list] : byLevel) {
    SCOPED_TRACE(name);
    const std::string path = "Levels/" + name;
    ASSERT_EQ(needs.count(path), 1u);
    const Findings found = checker.Check(path, needs.at(path));
    StepFrames(1);
    std::vector<std::string> faults, sight;
    for (const Spoil* spoil : list) {
      faults.insert(faults.end(), spoil->faults.begin(), spoil->faults.end());
      sight.insert(sight.end(), spoil->sight.begin(), spoil->sight.end());
    }
    // Each expected part is found, and each line found is one of them.
    const auto match = [](const std::vector<std::string>& lines,
                          const std::vector<std::string>& parts, const char* what) {
      const auto has = [](const std::string& line, const std::string& part) {
        return line.find(part) != std::string::npos;
      };
      for (const std::string& part : parts)
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return has(line, part); }))
            << what << " lack \"" << part << "\"";
      for (const std::string& line : lines)
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                [&](const std::string& part) { return has(line, part); }))
            << "unexpected among the " << what << ": " << line;
    };
    match(found.faults, faults, "faults");
    match(found.sight, sight, "targets out of sight");
  }
}

}  // namespace
