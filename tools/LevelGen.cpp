// level_gen: writes the level resource of every name in the built-in level lists (but the
// hand-made first two levels) under <out>/Levels/World_<n>/ and World_<n>/Boss_<n>/.
//
// A level is one of its world's archetypes (world 1 a bakery district, world 2 a gas station,
// world 3 a port), laid out around the same frame: a play area running north (+z) from the
// player's rooftops at its south end, lined and dressed by the archetype. The variation is seeded
// by the level's name, so a name always gives the same level: building heights and order, which
// props stand where, the people's places, looks and behaviour lists. Difficulty follows the
// level's place in its world's lists and the world: more enemies and pedestrians, farther and
// longer play areas, faster fire, pedestrians close to the line of fire, roof snipers, explosive
// barrels. Every place a person stands or goes is kept clear of the scenery and in sight of each
// player spot of the level, inside the spot's turning range.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ToolStart.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tween/CatmullRomPath.h"
#include "world/LevelsData.h"
#include "world/ShootingMode.h"
#include "world/WorldInfo.h"

namespace {

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kHandMade[] = {"Level_1_1", "Level_1_2"};
// Where a person's chest is for a shot, and how far a standing person keeps from a prop.
constexpr double kChest = 1.3;
// A standing person's head: a roof's edge may hide it where the chest shows, and no one aims low.
constexpr double kHead = 1.7;
constexpr double kClearance = 0.9;
// A vehicle and its riders keep this far from pedestrians: a blown-up car or a crashing
// helicopter must not take a passer-by with it.
constexpr double kBlastKeep = 6;
// How far a walking person keeps from the scenery, with the path-finding grid's margin.
constexpr double kWalkBody = 0.3;

// Seeded variation that gives the same numbers on every compiler (splitmix64).
class Rng {
 public:
  explicit Rng(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : name)
      h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    state_ = h;
  }
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
  }
  // lo..hi inclusive.
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(Range(0, static_cast<int>(v.size()) - 1))];
  }

 private:
  uint64_t state_;
};

struct V3 {
  double x = 0, y = 0, z = 0;
};

V3 operator+(V3 a, V3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Round(double v) {
  const double r = std::round(v * 100) / 100;
  return r == 0 ? 0 : r;
}

OJson Num(double v) {
  const double r = Round(v);
  if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<int64_t>(r);
  return r;
}
OJson Vec(V3 v) {
  return OJson::array({Num(v.x), Num(v.y), Num(v.z)});
}
OJson Ref(const std::string& path) {
  return OJson{{"ref", path}};
}

// An axis-aligned box of the scenery.
struct Box {
  std::string name;
  std::string layer;
  V3 center;
  V3 size;
  double Top() const { return center.y + size.y / 2; }
};

// Ground where people stand: x0..x1 by z0..z1 at height y.
struct Area {
  double x0, x1, z0, z1, y;
  bool Holds(double x, double z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// A player spot on a rooftop.
struct Perch {
  std::string group;
  int mode = 2;
  int range = 2;
  V3 spot;
  double yaw = 0;
  double pitch = 0;
  double panFov = 40;
  double aspect = 1.3;
  std::array<double, 2> zoom{10, 60};

  // The scope's eye, looking the way `angles` say (yaw from the spot's forward, pitch): the
  // camera holder "Cam/Extra/Offset" seen from close up, 0.85 above the pivot "Cam/Extra".
  V3 Eye(std::array<double, 2> angles) const {
    const double p = angles[1] * kPi / 180, y = (yaw + angles[0]) * kPi / 180;
    return spot + V3{0.85 * std::sin(p) * std::sin(y), 0.15 + 0.85 * std::cos(p),
                     0.85 * std::sin(p) * std::cos(y)};
  }
  // Yaw from the spot's forward and pitch (down positive) of the view onto `target`.
  std::array<double, 2> AnglesTo(V3 target) const {
    std::array<double, 2> angles{0, pitch};
    for (int pass = 0; pass < 2; ++pass) {
      const V3 d = target - Eye(angles);
      double yawTo = std::atan2(d.x, d.z) * 180 / kPi - yaw;
      while (yawTo > 180)
        yawTo -= 360;
      while (yawTo < -180)
        yawTo += 360;
      angles = {yawTo, std::atan2(-d.y, std::hypot(d.x, d.z)) * 180 / kPi};
    }
    return angles;
  }
  V3 EyeOn(V3 target) const { return Eye(AnglesTo(target)); }
  bool InView(V3 target) const {
    const auto [y, p] = AnglesTo(target);
    const double halfYaw = panFov * aspect / 2 - 3;
    return std::abs(y) <= halfYaw && p >= pitch - panFov / 2 + 2 && p <= pitch + panFov / 2 - 2;
  }
};

Box BarrelBox(V3 at);
double GroundAt(const std::vector<Area>& open, double x, double z);

// Segment against box, slab test.
bool Crosses(V3 a, V3 b, const Box& box) {
  const double lo[3] = {box.center.x - box.size.x / 2, box.center.y - box.size.y / 2,
                        box.center.z - box.size.z / 2};
  const double hi[3] = {box.center.x + box.size.x / 2, box.center.y + box.size.y / 2,
                        box.center.z + box.size.z / 2};
  const double from[3] = {a.x, a.y, a.z};
  const double d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    double u = (lo[i] - from[i]) / d[i], v = (hi[i] - from[i]) / d[i];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

// What a level needs of its player spots.
struct Needs {
  bool shortSpot = true;
  bool medium = false;
  bool automatic = false;
};

// One level to write: its name, world, kind and place in the world's difficulty.
struct Plan {
  std::string name;
  int world = 1;
  bool boss = false;
  int bossNumber = 1;
  double difficulty = 0;  // 0 at the world's first level, +1 per world
  Needs needs;
};

// What an archetype lays out: the scenery (floors on "Ground", buildings on "Environment", props
// on "Obstacle"), the props one can hide behind, the roofs a sniper may lie on, the open ground
// people stand on, the exits, names for the points of interest, the city's grid area, the sun.
struct Layout {
  std::string archetype;
  std::vector<Box> floors;
  std::vector<Box> buildings;
  std::vector<Box> props;
  std::vector<size_t> coverProps;
  std::vector<size_t> roofs;
  std::vector<Area> open;
  std::vector<std::pair<std::string, V3>> exits;
  std::vector<std::string> placeNames;
  double length = 30;
  double mapX0 = -20, mapX1 = 20, mapZ0 = -4, mapZ1 = 40;
  V3 sun{50, -30, 0};
};

// A shot's line from a player spot's eye through a target, flying on behind it.
struct FireLine {
  V3 eye, target, u;
  double length = 0;
};

// What a passer-by keeps out of, standing or walking: the lines of fire and the ground where a
// shot-down helicopter may crash.
struct Danger {
  std::vector<FireLine> lines;
  std::vector<V3> crashes;
};

// An actor spot as it will be written.
struct Person {
  std::string name;
  V3 position;
  double yaw = 180;
  OJson components;
};

// The scenery, the player spots and the people, built up as the level is made.
class LevelBuilder {
 public:
  explicit LevelBuilder(const Plan& plan)
      : plan_(plan), rng_(plan.name), dressing_(plan.name + "/dressing") {}

  OJson Build();

 private:
  double D() const { return plan_.difficulty; }
  void Frame();
  void BakeryHighStreet();
  void BakeryMarket();
  void GasForecourt();
  void GasTruckStop();
  void PortContainers();
  void PortQuay();
  void SideRows(double x, double z0, double z1, const std::vector<std::string>& names, double hMin,
                double hMax);
  void Prop(const std::string& name, V3 center, V3 size, bool cover = true);
  void Perches();
  void Aim(Perch& perch) const;

  // The scenery's boxes, once it stands, for the sight tests.
  void GatherSolids();
  bool Clear(V3 p, double clearance = kClearance) const;
  bool Seen(V3 target) const;
  // Chest and head of one standing at `feet`.
  bool SeenStanding(V3 feet) const;
  // Out of `danger` too, for a passer-by.
  std::optional<V3> OpenSpot(double zMin, double zMax, const Danger* danger = nullptr);
  bool FarFromPeople(V3 p, double distance) const;
  // Where the enemies and the boss are shot at: chest and head, a roof sniper's shoulders.
  std::vector<V3> Targets() const;
  bool HidesSomeone(const Box& box) const;
  std::vector<FireLine> LinesOfFire(const std::vector<V3>& targets) const;
  bool InLineOfFire(V3 feet, const std::vector<FireLine>& lines) const;
  // The lines of fire at the enemies, the boss and the pilots, and the ground under the flights.
  Danger PedestrianDanger() const;
  bool InDanger(V3 feet, const Danger& danger) const;
  // The ground one walking from `a` to `b` may cover; nothing when scenery stands in it.
  std::optional<std::vector<V3>> Walk(V3 a, V3 b) const;
  // A passer-by's calm list: a stroll among the level's points or to one of them and back where
  // every walk keeps out of `danger`, else a wait; `ground` gets the ground its walks cover.
  OJson PedestrianCalm(const Person& p, const Danger& danger, std::vector<V3>& ground);

  void Places();
  void Covers();
  void Enemies();
  void Boss();
  void Pedestrians();
  void Barrels();
  void Cars();
  void Helicopters();
  void Riders();
  bool RoadClear(const std::vector<V3>& road) const;
  bool AwayFromPlaces(V3 p, double distance) const;
  bool PadClear(V3 pad) const;
  bool NearPedestrians(V3 p) const;
  // On open ground, at the ground's own height.
  bool OnStreet(V3 p) const;
  Person Rider(V3 at, double yaw, OJson calm);
  OJson VehiclesJson() const;

  // Glass, ice and hazards, dressed last with a variation of their own, so that they never move
  // the scenery or the people: shop windows on the facades along the street, glass shelters in
  // front of waiting enemies, ice blocks on open ground, loads hanging over enemies.
  void Breakables();
  void ShopWindows();
  void Shelters();
  void IceBlocks();
  void Hazards();
  bool OnOpenGround(V3 p) const;
  // Clear of the scenery, the people and their walks, the places they go, the barrels, the
  // vehicles' ground and what was dressed.
  bool Free(const Box& box, double distance) const;
  OJson BreakablesJson() const;

  OJson Alerted(bool cover, bool boss);
  OJson Calm(const Person& person, bool patrol);
  OJson Design(int type, bool enemy);

  OJson CityJson() const;
  OJson PlayerSpotsJson() const;
  OJson PeopleJson(const std::string& group, const std::vector<Person>& people) const;
  OJson PoiJson() const;
  OJson SceneryJson();

  const Plan& plan_;
  Rng rng_;
  Layout layout_;
  std::vector<const Box*> solids_;
  std::vector<Perch> perches_;
  std::vector<std::pair<std::string, V3>> points_;
  std::vector<std::pair<std::string, V3>> covers_;
  std::vector<Person> enemies_;
  std::vector<Person> bosses_;
  std::vector<Person> pedestrians_;
  // Where the passers-by stand and the ground their walks cover.
  std::vector<V3> walked_;
  std::vector<V3> barrels_;
  Rng dressing_;
  std::vector<Box> dressed_;
  std::vector<OJson> breakables_;
  int windows_ = 0, shelters_ = 0, ice_ = 0, hazards_ = 0;
  // A car and the Bezier road it drives (3 control points per curve, plus one).
  struct CarPlan {
    std::string name;
    std::vector<V3> road;
    // Where its driver's spot stands, and which way the car heads.
    V3 side;
    double yaw = 0;
    double maxSpeed = 0.05;
  };
  // A helicopter: where it stands (or hovers) at the start, facing `yaw`, and the waypoints it
  // flies; one that lands sets down at the last.
  struct HeliPlan {
    std::string name;
    V3 start;
    double yaw = 0;
    bool inAir = false;
    bool lands = false;
    std::vector<V3> flight;
    // Where its pilot's spot stands.
    V3 side;
    // Where it flies, a metre apart along the curve through its waypoints.
    std::vector<V3> Track() const;
  };
  std::vector<CarPlan> cars_;
  std::vector<HeliPlan> helis_;
  // Ground kept free for the vehicles (centre, radius): no one stands or hides there.
  std::vector<std::pair<V3, double>> reserved_;
  // The cars where they start and park, in the way of the sight lines.
  std::vector<Box> vehicleBoxes_;
  // The vehicles draw on their own numbers, so the rest of a level stays as it was without them.
  Rng vehicleRng_{plan_.name + "/vehicles"};
};

void LevelBuilder::Prop(const std::string& name, V3 center, V3 size, bool cover) {
  if (cover) layout_.coverProps.push_back(layout_.props.size());
  layout_.props.push_back({name, "Obstacle", center, size});
}

void LevelBuilder::SideRows(double x, double z0, double z1, const std::vector<std::string>& names,
                            double hMin, double hMax) {
  double z = z0;
  int n = 0;
  while (z < z1 - 3) {
    const double width = std::min(std::round(rng_.Uniform(12, 20)) / 2, z1 - z);
    const double h = std::round(rng_.Uniform(hMin, hMax));
    const double depth = 8;
    const std::string name =
        names[static_cast<size_t>(n) % names.size()] +
        (static_cast<size_t>(n) >= names.size() ? "_" + std::to_string(n) : "");
    layout_.roofs.push_back(layout_.buildings.size());
    layout_.buildings.push_back({name,
                                 "Environment",
                                 {x + (x < 0 ? -depth / 2 : depth / 2), h / 2, z + width / 2},
                                 {depth, h, width}});
    z += width + (rng_.Chance(0.3) ? 1.5 : 0);
    ++n;
  }
}

// The frame every archetype shares: the ground, the player's rooftops at the south end and the
// play area's length, which grows with the difficulty.
void LevelBuilder::Frame() {
  layout_.length = std::round(std::min(52.0, 26 + 8 * D() + rng_.Uniform(0, 4)));
  const double l = layout_.length;
  layout_.mapZ1 = l + 10;
  layout_.floors.push_back({"Ground", "Ground", {0, -0.5, (l - 20) / 2}, {48, 1, l + 36}});
}

void LevelBuilder::BakeryHighStreet() {
  layout_.archetype = "high street";
  const double l = layout_.length;
  layout_.floors.push_back({"Sidewalk_West", "Ground", {-5, 0.08, l / 2}, {2, 0.16, l + 8}});
  layout_.floors.push_back({"Sidewalk_East", "Ground", {5, 0.08, l / 2}, {2, 0.16, l + 8}});
  SideRows(-6, 0, l, {"Bakery", "Flats", "Patisserie", "Row_House", "Florist"}, 5, 12);
  SideRows(6, 3, l, {"Cafe", "Office", "Butcher", "Town_House", "Bank"}, 5, 14);
  layout_.buildings.push_back({"Church", "Environment", {0, 6, l + 9}, {14, 12, 4}});
  const int cars = 2 + rng_.Range(0, 2);
  for (int i = 0; i < cars; ++i) {
    const double x = rng_.Chance(0.5) ? -2.7 : 2.7;
    Prop("Car_" + std::to_string(i + 1),
         {x, 0.75, 6 + (l - 10) * (i + rng_.Uniform(0.2, 0.8)) / cars}, {1.9, 1.5, 4.4});
  }
  Prop("Delivery_Van", {rng_.Chance(0.5) ? -2.6 : 2.6, 1.2, rng_.Uniform(8, l - 4)},
       {2.1, 2.4, 5.5});
  Prop("Kiosk", {5.2, 1.25, rng_.Uniform(6, l - 4)}, {1.4, 2.5, 1.4});
  Prop("Bins", {-5.3, 0.75, rng_.Uniform(6, l - 4)}, {0.8, 1.2, 1.6});
  Prop("Bench", {-5.4, 0.4, rng_.Uniform(6, l - 4)}, {0.6, 0.5, 1.8}, false);
  layout_.open = {
      {-3.8, 3.8, 2, l + 6, 0}, {-5.8, -4.2, 2, l + 4, 0.16}, {4.2, 5.8, 4, l + 4, 0.16}};
  layout_.exits = {{"Exit_North", {0, 0, l + 6}}, {"Exit_Lane", {-3.5, 0, 1}}};
  layout_.placeNames = {"Bakery", "Cafe", "Bus_Stop", "Florist", "Newsstand"};
  layout_.sun = {50, -30, 0};
}

void LevelBuilder::BakeryMarket() {
  layout_.archetype = "market square";
  const double l = layout_.length;
  const double s0 = std::round(l * 0.35), s1 = std::round(l * 0.8);
  layout_.floors.push_back({"Square", "Ground", {0, 0.1, (s0 + s1) / 2}, {22, 0.2, s1 - s0}});
  SideRows(-6, 0, s0, {"Bakery", "Flats"}, 5, 11);
  SideRows(-12, s0, s1, {"Market_Hall", "Guild_House", "Inn"}, 6, 12);
  SideRows(-6, s1, l + 6, {"Bakery_Shop", "Tailor"}, 5, 10);
  SideRows(6, 3, s0, {"Cafe", "Pharmacy"}, 5, 12);
  SideRows(12, s0, s1, {"Hotel", "Town_Hall", "Library"}, 7, 15);
  SideRows(6, s1, l + 6, {"Bookshop", "Flats_East"}, 5, 11);
  Prop("Fountain", {0, 0.5, (s0 + s1) / 2}, {3.6, 0.8, 3.6});
  const int stalls = 3 + rng_.Range(0, 2);
  for (int i = 0; i < stalls; ++i) {
    const double x = (i % 2 == 0 ? -1 : 1) * rng_.Uniform(4.5, 8);
    const double z = s0 + 2 + (s1 - s0 - 4) * (i + 0.5) / stalls;
    Prop("Market_Stall_" + std::to_string(i + 1), {x, 1.2, z}, {3, 2.4, 1.8});
  }
  Prop("Car", {-2.7, 0.75, rng_.Uniform(6, s0 - 2)}, {1.9, 1.5, 4.4});
  Prop("Delivery_Truck", {2.8, 1.5, rng_.Uniform(s1 + 3, l + 2)}, {2.4, 3, 6.5});
  layout_.open = {
      {-5.8, 5.8, 2, s0, 0}, {-10.8, 10.8, s0 + 0.3, s1 - 0.3, 0.2}, {-5.8, 5.8, s1, l + 6, 0}};
  layout_.exits = {{"Exit_North", {0, 0, l + 6}}, {"Exit_South", {0, 0, 1.5}}};
  layout_.placeNames = {"Market", "Square", "Fountain_Steps", "Bakery_Door"};
  layout_.sun = {40, 20, 0};
}

void LevelBuilder::GasForecourt() {
  layout_.archetype = "forecourt";
  const double l = layout_.length;
  layout_.floors.push_back({"Forecourt", "Ground", {6, -0.05, l / 2}, {16, 0.1, l - 4}});
  SideRows(-8, 0, l, {"Motel", "Diner", "Tyre_Shop", "Storage"}, 4, 8);
  layout_.buildings.push_back({"Station_Shop", "Environment", {17, 2.5, l * 0.55}, {6, 5, 12}});
  layout_.roofs.push_back(layout_.buildings.size() - 1);
  const double cz = l * 0.45;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j)
      Prop("Pump_" + std::to_string(i * 2 + j + 1), {3 + 6.0 * i, 0.8, cz - 3 + 6.0 * j},
           {1, 1.6, 2.4});
  }
  for (const double x : {1.0, 11.0}) {
    for (const double z : {cz - 6, cz + 6})
      Prop("Canopy_Pillar", {x, 2.6, z}, {0.4, 5.2, 0.4}, false);
  }
  layout_.props.push_back({"Canopy", "Obstacle", {6, 5.4, cz}, {12, 0.4, 14}});
  Prop("Tanker", {-2.6, 1.6, rng_.Uniform(l * 0.7, l - 2)}, {2.5, 3.2, 9});
  Prop("Pickup", {rng_.Uniform(2, 10), 0.9, rng_.Uniform(4, cz - 9)}, {2, 1.8, 5});
  Prop("Air_Pump", {12.5, 0.7, rng_.Uniform(cz + 8, l - 2)}, {0.8, 1.4, 0.8});
  layout_.open = {{-3.8, 13.5, 2, l + 4, 0}};
  layout_.exits = {{"Exit_Highway_North", {0, 0, l + 4}},
                   {"Exit_Highway_South", {-2, 0, 2}},
                   {"Exit_Back", {13, 0, l + 3}}};
  layout_.placeNames = {"Pumps", "Shop_Door", "Air_Station", "Road_Side"};
  layout_.sun = {65, 10, 0};
}

void LevelBuilder::GasTruckStop() {
  layout_.archetype = "truck stop";
  const double l = layout_.length;
  layout_.floors.push_back({"Parking", "Ground", {0, -0.05, l / 2}, {26, 0.1, l - 2}});
  SideRows(-13, 0, l, {"Diner", "Washrooms", "Warehouse"}, 4, 7);
  SideRows(13, 3, l, {"Garage", "Car_Wash", "Fuel_Office"}, 4, 9);
  const int trucks = 2 + rng_.Range(0, 2);
  for (int i = 0; i < trucks; ++i) {
    Prop("Truck_" + std::to_string(i + 1),
         {-8 + 16.0 * (i + 0.5) / trucks + rng_.Uniform(-0.8, 0.8), 1.7,
          rng_.Uniform(l * 0.55, l - 4)},
         {2.5, 3.4, 10});
  }
  Prop("Fuel_Tank", {rng_.Uniform(-6, 6), 1.3, rng_.Uniform(6, l * 0.4)}, {2.6, 2.6, 2.6});
  Prop("Billboard_Post", {0, 3, l + 2}, {0.5, 6, 0.5}, false);
  Prop("Car", {rng_.Uniform(-8, 8), 0.75, rng_.Uniform(l * 0.3, l * 0.5)}, {1.9, 1.5, 4.4});
  layout_.open = {{-12.5, 12.5, 2, l + 4, 0}};
  layout_.exits = {{"Exit_Road", {0, 0, l + 4}}, {"Exit_Lot", {11, 0, 2}}};
  layout_.placeNames = {"Diner_Door", "Truck_Line", "Washrooms", "Lot"};
  layout_.sun = {60, -40, 0};
}

void LevelBuilder::PortContainers() {
  layout_.archetype = "container yard";
  const double l = layout_.length;
  layout_.buildings.push_back({"Warehouse", "Environment", {0, 5, l + 9}, {30, 10, 6}});
  const std::vector<double> lanes = {-9, 0, 9};
  int n = 0;
  for (const double x : lanes) {
    double z = 8 + rng_.Uniform(0, 4);
    while (z < l - 6) {
      const double length = rng_.Chance(0.5) ? 6.1 : 12.2;
      const double h = rng_.Chance(0.4) ? 5.2 : 2.6;
      layout_.roofs.push_back(layout_.buildings.size());
      layout_.buildings.push_back({"Containers_" + std::to_string(++n),
                                   "Environment",
                                   {x + rng_.Uniform(-0.5, 0.5), h / 2, z + length / 2},
                                   {2.44, h, length}});
      z += length + rng_.Uniform(4, 8);
    }
  }
  Prop("Crane_Leg_West", {-14, 10, l * 0.5}, {1, 20, 1}, false);
  Prop("Crane_Leg_East", {14, 10, l * 0.5}, {1, 20, 1}, false);
  Prop("Forklift", {rng_.Uniform(-6, 6), 1, rng_.Uniform(4, l * 0.4)}, {1.2, 2, 2.6});
  Prop("Crates", {rng_.Uniform(-6, 6), 0.6, rng_.Uniform(l * 0.4, l - 4)}, {1.2, 1.2, 1.2});
  layout_.open = {{-16, 16, 2, l + 4, 0}};
  layout_.exits = {{"Exit_Gate", {-15, 0, 3}}, {"Exit_Warehouse", {0, 0, l + 4}}};
  layout_.placeNames = {"Crane", "Gatehouse", "Stack_Corner", "Warehouse_Door"};
  layout_.sun = {25, 60, 0};
}

void LevelBuilder::PortQuay() {
  layout_.archetype = "quay";
  const double l = layout_.length;
  SideRows(-8, 0, l + 6, {"Warehouse", "Fish_Market", "Customs", "Cold_Store"}, 6, 12);
  layout_.buildings.push_back({"Ship", "Environment", {22, 4, l / 2}, {6, 8, l * 0.8}});
  // Beyond the quay's edge lies the water: no ground.
  layout_.floors.front() = {"Quay", "Ground", {1, -0.5, (l - 20) / 2}, {26, 1, l + 36}};
  const int bollards = 3;
  for (int i = 0; i < bollards; ++i)
    Prop("Bollard_" + std::to_string(i + 1), {12.5, 0.4, 6 + (l - 10) * (i + 0.5) / bollards},
         {0.6, 0.8, 0.6}, false);
  const int stacks = 2 + rng_.Range(0, 2);
  for (int i = 0; i < stacks; ++i) {
    Prop("Crates_" + std::to_string(i + 1),
         {rng_.Uniform(-4, 9), 0.8, 6 + (l - 10) * (i + rng_.Uniform(0.2, 0.8)) / stacks},
         {2, 1.6, 2});
  }
  Prop("Forklift", {rng_.Uniform(-3, 8), 1, rng_.Uniform(6, l - 4)}, {1.2, 2, 2.6});
  layout_.open = {{-7.8, 12, 2, l + 4, 0}};
  layout_.exits = {{"Exit_Quay_North", {2, 0, l + 4}}, {"Exit_Alley", {-7.5, 0, l * 0.5}}};
  layout_.placeNames = {"Bollards", "Fish_Stall", "Gangway", "Customs_Door"};
  layout_.sun = {20, -70, 0};
}

// The player's rooftops: Short on the south-west corner, Medium farther back on the south-east,
// Automatic on a low roof close to the play area.
void LevelBuilder::Perches() {
  const double hs = std::round(7 + 2 * D() + rng_.Uniform(0, 2));
  layout_.buildings.push_back({"Lookout", "Environment", {-6, hs / 2, -6}, {6, hs, 6}});
  Perch s;
  s.group = "Short";
  s.mode = 2;
  s.spot = {-4.2, hs, -3.8};
  s.zoom = {10, 60};
  if (plan_.needs.shortSpot) perches_.push_back(s);
  const double hm = hs + 9;
  layout_.buildings.push_back({"Tower", "Environment", {13, hm / 2, -23}, {8, hm, 8}});
  if (plan_.needs.medium) {
    Perch m;
    m.group = "Medium";
    m.mode = 2;
    m.range = 4;
    m.spot = {10, hm, -19.8};
    m.zoom = {6, 60};
    perches_.push_back(m);
  }
  const double ha = 4;
  layout_.buildings.push_back({"Garage_Roof", "Environment", {9, ha / 2, -2}, {5, ha, 4}});
  if (plan_.needs.automatic) {
    Perch a;
    a.group = "Automatic";
    a.mode = 4;
    a.spot = {8, ha, -0.8};
    a.zoom = {35, 60};
    a.aspect = 1.5;
    perches_.push_back(a);
  }
  for (Perch& perch : perches_)
    Aim(perch);
}

// Turns the spot toward the play area and widens its turning range over all of it.
void LevelBuilder::Aim(Perch& perch) const {
  std::vector<V3> corners;
  for (const Area& a : layout_.open) {
    for (const double x : {a.x0, a.x1}) {
      for (const double z : {a.z0 + 4, a.z1 - 2})
        corners.push_back({x, a.y + kChest, z});
    }
  }
  double cx = 0, cz = 0;
  for (const V3& c : corners) {
    cx += c.x;
    cz += c.z;
  }
  cx /= static_cast<double>(corners.size());
  cz /= static_cast<double>(corners.size());
  perch.yaw = std::round(std::atan2(cx - perch.spot.x, cz - perch.spot.z) * 180 / kPi);
  double maxYaw = 0, minPitch = 90, maxPitch = -90;
  for (int pass = 0; pass < 2; ++pass) {
    maxYaw = 0, minPitch = 90, maxPitch = -90;
    for (const V3& c : corners) {
      const auto [y, p] = perch.AnglesTo(c);
      maxYaw = std::max(maxYaw, std::abs(y));
      minPitch = std::min(minPitch, p);
      maxPitch = std::max(maxPitch, p);
    }
    perch.pitch = std::round((minPitch + maxPitch) / 2);
  }
  const double pan = std::max(maxPitch - minPitch + 8, (2 * maxYaw + 10) / perch.aspect);
  perch.panFov = std::min(80.0, std::ceil(pan));
}

void LevelBuilder::GatherSolids() {
  solids_.clear();
  for (const auto* list : {&layout_.floors, &layout_.buildings, &layout_.props, &vehicleBoxes_}) {
    for (const Box& b : *list)
      solids_.push_back(&b);
  }
}

bool LevelBuilder::Clear(V3 p, double clearance) const {
  for (const auto* list : {&layout_.buildings, &layout_.props}) {
    for (const Box& b : *list) {
      if (b.center.y - b.size.y / 2 > p.y + 2.2 || b.Top() <= p.y + 0.05) continue;
      const double dx = std::max(0.0, std::abs(p.x - b.center.x) - b.size.x / 2);
      const double dz = std::max(0.0, std::abs(p.z - b.center.z) - b.size.z / 2);
      if (std::hypot(dx, dz) < clearance) return false;
    }
  }
  for (const V3& b : barrels_) {
    if (std::hypot(p.x - b.x, p.z - b.z) < clearance + 0.3) return false;
  }
  for (const auto& [at, radius] : reserved_) {
    if (std::hypot(p.x - at.x, p.z - at.z) < clearance + radius) return false;
  }
  return true;
}

bool LevelBuilder::Seen(V3 target) const {
  for (const Perch& perch : perches_) {
    if (!perch.InView(target)) return false;
    for (const V3 from : {perch.EyeOn(target), perch.spot + V3{0, 1.0, 0}}) {
      for (const Box* b : solids_) {
        if (Crosses(from, target, *b)) return false;
      }
      for (const V3& barrel : barrels_) {
        if (Crosses(from, target, BarrelBox(barrel))) return false;
      }
    }
  }
  return true;
}

bool LevelBuilder::SeenStanding(V3 feet) const {
  return Seen(feet + V3{0, kChest, 0}) && Seen(feet + V3{0, kHead, 0});
}

// The room a barrel standing at `at` takes, a little more than its collider.
Box BarrelBox(V3 at) {
  return {"Barrel", "Hittable", at + V3{0, 0.5, 0}, {0.7, 1.0, 0.7}};
}

// Whether `box` would stand between a player spot and a place already given out.
std::vector<V3> LevelBuilder::Targets() const {
  std::vector<V3> targets;
  for (const auto* list : {&enemies_, &bosses_}) {
    for (const Person& p : *list) {
      if (p.position.y > 0.5) {
        targets.push_back(p.position + V3{0, 0.5, 0});
      } else {
        targets.push_back(p.position + V3{0, kChest, 0});
        targets.push_back(p.position + V3{0, kHead, 0});
      }
    }
  }
  return targets;
}

bool LevelBuilder::HidesSomeone(const Box& box) const {
  std::vector<V3> targets = Targets();
  for (const auto& [name, at] : covers_)
    targets.push_back(at + V3{0, kChest, 0});
  for (const auto& [name, at] : points_)
    targets.push_back(at + V3{0, kChest, 0});
  for (const Perch& perch : perches_) {
    for (const V3& target : targets) {
      if (Crosses(perch.EyeOn(target), target, box) ||
          Crosses(perch.spot + V3{0, 1.0, 0}, target, box))
        return true;
    }
  }
  return false;
}

// The line from each player spot through each target.
std::vector<FireLine> LevelBuilder::LinesOfFire(const std::vector<V3>& targets) const {
  std::vector<FireLine> lines;
  for (const Perch& perch : perches_) {
    for (const V3& target : targets) {
      const V3 eye = perch.EyeOn(target);
      const V3 d = target - eye;
      const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      if (length < 1e-6) continue;
      lines.push_back({eye, target, {d.x / length, d.y / length, d.z / length}, length});
    }
  }
  return lines;
}

// Whether one standing at `feet` would be in a shot's way: near a line of fire, before its
// target or behind it, where the shot flies on through people until something solid stops it.
bool LevelBuilder::InLineOfFire(V3 feet, const std::vector<FireLine>& lines) const {
  constexpr double kKeep = 1.0, kReach = 40;
  for (const auto& [eye, target, u, length] : lines) {
    for (const double height : {0.3, 0.9, kChest, kHead}) {
      const V3 q = feet + V3{0, height, 0} - eye;
      const double t = std::clamp(q.x * u.x + q.y * u.y + q.z * u.z, 0.0, length + kReach);
      const V3 near{eye.x + u.x * t, eye.y + u.y * t, eye.z + u.z * t};
      const V3 off = feet + V3{0, height, 0} - near;
      if (off.x * off.x + off.y * off.y + off.z * off.z >= kKeep * kKeep) continue;
      const bool stopped =
          t > length && std::any_of(solids_.begin(), solids_.end(),
                                    [&](const Box* b) { return Crosses(target, near, *b); });
      if (!stopped) return true;
    }
  }
  return false;
}

std::vector<V3> LevelBuilder::HeliPlan::Track() const {
  std::vector<eng::Vector3> points{eng::Vector3{
      static_cast<float>(start.x), static_cast<float>(start.y), static_cast<float>(start.z)}};
  for (const V3& p : flight)
    points.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
  const eng::CatmullRomPath path(points, 10);
  const int steps = std::max(1, static_cast<int>(std::ceil(path.Length())));
  std::vector<V3> track;
  for (int i = 0; i <= steps; ++i) {
    const eng::Vector3 p = path.At(static_cast<float>(i) / static_cast<float>(steps));
    track.push_back({p.x, p.y, p.z});
  }
  return track;
}

Danger LevelBuilder::PedestrianDanger() const {
  // The pilot sits a little off the rotor's axis, turned whichever way the aircraft heads.
  constexpr double kSeatOff = 0.72, kSeatUp = 0.35;
  std::vector<V3> targets = Targets();
  Danger danger;
  for (const HeliPlan& heli : helis_) {
    for (const V3& at : heli.Track()) {
      danger.crashes.push_back({at.x, 0, at.z});
      for (const V3 off : {V3{}, V3{kSeatOff, 0, 0}, V3{-kSeatOff, 0, 0}, V3{0, 0, kSeatOff},
                           V3{0, 0, -kSeatOff}}) {
        for (const double height : {kChest, kHead})
          targets.push_back(at + off + V3{0, kSeatUp + height, 0});
      }
    }
  }
  danger.lines = LinesOfFire(targets);
  return danger;
}

// A shot-down helicopter comes down about where it was hit; its blast and rotor blades reach
// kBlastKeep around.
bool LevelBuilder::InDanger(V3 feet, const Danger& danger) const {
  return InLineOfFire(feet, danger.lines) ||
         std::any_of(danger.crashes.begin(), danger.crashes.end(),
                     [feet](V3 c) { return std::hypot(c.x - feet.x, c.z - feet.z) < kBlastKeep; });
}

// The grid's shortest walks over open ground run between the one that goes diagonally first and
// the one that goes straight first, and its smoothing keeps inside them: the parallelogram the
// two span, sampled every half metre. Scenery in it could turn a walk out of it.
std::optional<std::vector<V3>> LevelBuilder::Walk(V3 a, V3 b) const {
  constexpr double kStep = 0.5;
  const double dx = b.x - a.x, dz = b.z - a.z;
  const double across = std::min(std::abs(dx), std::abs(dz));
  const V3 diagonal{std::copysign(across, dx), 0, std::copysign(across, dz)};
  const V3 straight =
      std::abs(dx) >= std::abs(dz) ? V3{dx - diagonal.x, 0, 0} : V3{0, 0, dz - diagonal.z};
  const int nd = static_cast<int>(std::ceil(across * std::sqrt(2.0) / kStep));
  const int ns = static_cast<int>(std::ceil(std::hypot(straight.x, straight.z) / kStep));
  std::vector<V3> ground;
  for (int i = 0; i <= nd; ++i) {
    for (int j = 0; j <= ns; ++j) {
      const double u = nd == 0 ? 0 : static_cast<double>(i) / nd;
      const double v = ns == 0 ? 0 : static_cast<double>(j) / ns;
      const double x = a.x + u * diagonal.x + v * straight.x;
      const double z = a.z + u * diagonal.z + v * straight.z;
      const V3 p{x, std::max(0.0, GroundAt(layout_.open, x, z)), z};
      if (!Clear(p, kWalkBody)) return std::nullopt;
      ground.push_back(p);
    }
  }
  return ground;
}

OJson LevelBuilder::PedestrianCalm(const Person& p, const Danger& danger, std::vector<V3>& ground) {
  OJson calm = OJson::array();
  ground.push_back(p.position);
  if (D() > 0.6 && points_.size() > 1 && rng_.Chance(0.4)) {
    const auto safe = [&](V3 a, V3 b, std::vector<V3>& covered) {
      const std::optional<std::vector<V3>> walk = Walk(a, b);
      if (!walk ||
          std::any_of(walk->begin(), walk->end(), [&](V3 s) { return InDanger(s, danger); }))
        return false;
      covered.insert(covered.end(), walk->begin(), walk->end());
      return true;
    };
    // A stroll goes from any point to any other.
    std::vector<V3> around;
    std::vector<size_t> reachable;
    bool everywhere = true;
    for (size_t i = 0; i < points_.size(); ++i) {
      std::vector<V3> there;
      if (safe(p.position, points_[i].second, there)) {
        reachable.push_back(i);
        around.insert(around.end(), there.begin(), there.end());
      } else {
        everywhere = false;
      }
      for (size_t j = i + 1; j < points_.size() && everywhere; ++j)
        everywhere = safe(points_[i].second, points_[j].second, around);
    }
    if (everywhere) {
      ground.insert(ground.end(), around.begin(), around.end());
      calm.push_back(
          {{"type", "WalkAround"}, {"waitTime", rng_.Range(2, 5)}, {"standAnimation", 2}});
      return calm;
    }
    if (!reachable.empty()) {
      // Else to one place and back.
      const auto& [name, at] = points_[rng_.Pick(reachable)];
      safe(p.position, at, ground);
      OJson route = OJson::array();
      route.push_back({{"type", "GoTo<Transform>"}, {"position", Ref("POI/" + name)}});
      route.push_back({{"type", "Wait"}, {"animation", 2}, {"time", rng_.Range(2, 5)}});
      route.push_back({{"type", "GoTo<Vector3>"}, {"position", Vec(p.position)}});
      route.push_back({{"type", "Wait"}, {"animation", 2}, {"time", rng_.Range(2, 5)}});
      calm.push_back({{"type", "Patrol"}, {"route", route}});
      return calm;
    }
  }
  calm.push_back({{"type", "Wait"},
                  {"animation", rng_.Pick(std::vector<int>{2, 5, 7})},
                  {"time", rng_.Range(6, 10)}});
  return calm;
}

bool LevelBuilder::FarFromPeople(V3 p, double distance) const {
  for (const auto* list : {&enemies_, &bosses_, &pedestrians_}) {
    for (const Person& person : *list) {
      if (std::hypot(p.x - person.position.x, p.z - person.position.z) < distance) return false;
    }
  }
  return true;
}

// A free place on open ground between zMin and zMax that every player spot sees.
std::optional<V3> LevelBuilder::OpenSpot(double zMin, double zMax, const Danger* danger) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    const Area& area = rng_.Pick(layout_.open);
    const double z0 = std::max(area.z0 + 0.6, zMin), z1 = std::min(area.z1 - 0.6, zMax);
    if (z0 >= z1) continue;
    const V3 p{Round(rng_.Uniform(area.x0 + 0.6, area.x1 - 0.6)), area.y,
               Round(rng_.Uniform(z0, z1))};
    // The highest ground that holds it decides its height.
    double y = -1;
    for (const Area& a : layout_.open) {
      if (a.Holds(p.x, p.z)) y = std::max(y, a.y);
    }
    const V3 at{p.x, y, p.z};
    if (y < 0 || !Clear(at) || !FarFromPeople(at, 2) || !SeenStanding(at) ||
        (danger != nullptr && InDanger(at, *danger)))
      continue;
    return at;
  }
  return std::nullopt;
}

void LevelBuilder::Places() {
  for (const std::string& name : layout_.placeNames) {
    if (const std::optional<V3> p = OpenSpot(3, layout_.length + 2))
      points_.emplace_back("Point_" + name, *p);
  }
}

void LevelBuilder::Covers() {
  const int wanted = 3 + static_cast<int>(std::round(D()));
  for (const size_t index : layout_.coverProps) {
    if (static_cast<int>(covers_.size()) >= wanted) break;
    const Box& prop = layout_.props[index];
    // The side away from the player first: that is where one hides.
    for (const V3 side : {V3{0, 0, 1}, V3{1, 0, 0}, V3{-1, 0, 0}}) {
      const V3 p{Round(prop.center.x + side.x * (prop.size.x / 2 + kClearance + 0.1)), 0,
                 Round(prop.center.z + side.z * (prop.size.z / 2 + kClearance + 0.1))};
      double y = -1;
      for (const Area& a : layout_.open) {
        if (a.Holds(p.x, p.z)) y = std::max(y, a.y);
      }
      const V3 at{p.x, y, p.z};
      if (y < 0 || !Clear(at) || !SeenStanding(at)) continue;
      covers_.emplace_back("Cover_" + prop.name, at);
      break;
    }
  }
}

OJson LevelBuilder::Design(int type, bool enemy) {
  OJson accessories = OJson::array();
  accessories.push_back({{"bone", enemy ? 0 : 3}, {"index", rng_.Range(0, enemy ? 4 : 2)}});
  if (rng_.Chance(0.4))
    accessories.push_back({{"bone", enemy ? 3 : 1}, {"index", rng_.Range(0, 2)}});
  return {{"type", type}, {"accessories", accessories}};
}

// Alerted enemies fire at the player, some from cover first; fire gets faster with difficulty.
OJson LevelBuilder::Alerted(bool cover, bool boss) {
  const double lo = std::max(0.6, 1.4 - 0.25 * D() - (boss ? 0.2 : 0));
  const double hi = std::max(1.5, 3.2 - 0.45 * D());
  OJson alert = OJson::array();
  if (cover) alert.push_back({{"type", "GoToCover"}});
  alert.push_back({{"type", "ShootAtPlayer"}, {"fireRate", OJson::array({Num(lo), Num(hi)})}});
  return alert;
}

OJson LevelBuilder::Calm(const Person& person, bool patrol) {
  static const std::vector<int> stands = {0, 7, 8, 9, 15, 16, 17};
  OJson calm = OJson::array();
  if (patrol && !points_.empty()) {
    const std::string& point = rng_.Pick(points_).first;
    OJson route = OJson::array();
    route.push_back({{"type", "GoTo<Transform>"}, {"position", Ref("POI/" + point)}});
    route.push_back(
        {{"type", "Wait"}, {"animation", rng_.Pick(stands)}, {"time", rng_.Range(2, 4)}});
    route.push_back({{"type", "GoTo<Vector3>"}, {"position", Vec(person.position)}});
    route.push_back(
        {{"type", "Wait"}, {"animation", rng_.Pick(stands)}, {"time", rng_.Range(2, 5)}});
    calm.push_back({{"type", "Patrol"}, {"route", route}});
    return calm;
  }
  calm.push_back({{"type", "Wait"}, {"animation", rng_.Pick(stands)}, {"time", rng_.Range(5, 10)}});
  if (rng_.Chance(0.5))
    calm.push_back(
        {{"type", "Wait"}, {"animation", rng_.Pick(stands)}, {"time", rng_.Range(2, 4)}});
  return calm;
}

void LevelBuilder::Enemies() {
  const int count =
      std::clamp(3 + static_cast<int>(std::round(1.6 * D())) + rng_.Range(0, 1), 3, 10) -
      (plan_.boss ? 1 : 0);
  const int snipers = D() < 0.5 ? 0 : std::min<int>(1 + (D() > 1.8 ? 1 : 0), count / 3);
  const double zMin = std::min(4 + 4 * D(), layout_.length * 0.5);
  static const std::vector<int> guns = {1003, 1003, 1, 2};
  static const std::vector<int> looks = {2, 3, 4, 5, 6, 7, 8};
  std::vector<size_t> roofs = layout_.roofs;
  for (int i = 0; i < count; ++i) {
    Person e;
    e.name = "EnemySpot_" + std::to_string(i + 1);
    bool sniper = i < snipers;
    std::optional<V3> at;
    if (sniper) {
      // A roof in sight, away from the roof's edges.
      for (int attempt = 0; attempt < 200 && !at && !roofs.empty(); ++attempt) {
        const Box& roof = layout_.buildings[rng_.Pick(roofs)];
        const V3 p{
            Round(roof.center.x + rng_.Uniform(-1, 1) * std::max(0.0, roof.size.x / 2 - 1.2)),
            roof.Top(),
            Round(roof.center.z + rng_.Uniform(-1, 1) * std::max(0.0, roof.size.z / 2 - 1.2))};
        if (p.z < zMin || p.x < layout_.mapX0 + 1 || p.x > layout_.mapX1 - 1 ||
            p.z > layout_.mapZ1 - 1 || !FarFromPeople(p, 2) || !Seen(p + V3{0, 0.5, 0}))
          continue;
        at = p;
      }
      if (!at) sniper = false;
    }
    if (!at) at = OpenSpot(zMin, layout_.length + 2);
    if (!at) continue;
    e.position = *at;
    e.yaw = 180 + std::round(rng_.Uniform(-40, 40));
    const bool patrol = !sniper && rng_.Chance(0.35);
    OJson spot = {{"type", "EnemySpot"}, {"gun", sniper ? 3 : rng_.Pick(guns)}};
    if (sniper) spot["stationary"] = true;
    if (patrol) spot["speed"] = Num(rng_.Uniform(1, 1.25));
    if (D() > 1.5 && rng_.Chance(0.3)) {
      spot["overrideHealth"] = true;
      spot["health"] = 150;
    }
    OJson designer = {{"type", "EnemyDesigner"}, {"design", Design(rng_.Pick(looks), true)}};
    OJson confused = OJson::array({{{"type", "Alert"}, {"wait", sniper ? 2 : 1}}});
    if (rng_.Chance(0.3)) confused.push_back({{"type", "Wait"}, {"animation", 1}, {"time", 2}});
    confused.push_back({{"type", "IncreaseAlertState"}});
    OJson calm = sniper ? OJson::array({{{"type", "Wait"}, {"animation", 14}, {"time", 12}}})
                        : Calm(e, patrol);
    const bool cover = !sniper && !covers_.empty() && D() > 0.3 && rng_.Chance(0.4);
    e.components = OJson::array({spot,
                                 designer,
                                 {{"type", "ActorBehaviour"},
                                  {"calm", calm},
                                  {"confused", confused},
                                  {"alert", Alerted(cover, false)}}});
    enemies_.push_back(std::move(e));
  }
}

void LevelBuilder::Boss() {
  const std::optional<V3> at = OpenSpot(layout_.length * 0.5, layout_.length + 2);
  if (!at) return;
  Person b;
  b.name = "BossSpot_1";
  b.position = *at;
  b.yaw = 180;
  const bool patrol = !points_.empty();
  OJson designer = {{"type", "ActorDesigner"},
                    {"designB", {{"type", plan_.bossNumber}, {"accessories", OJson::array()}}}};
  b.components = OJson::array(
      {{{"type", "BossSpot"}, {"gun", plan_.world == 1 ? 1003 : 2}, {"speed", 1.1}},
       designer,
       {{"type", "ActorBehaviour"},
        {"calm", Calm(b, patrol)},
        {"confused",
         OJson::array({{{"type", "Alert"}, {"wait", 1}}, {{"type", "IncreaseAlertState"}}})},
        {"alert", Alerted(!covers_.empty(), true)}}});
  bosses_.push_back(std::move(b));
}

void LevelBuilder::Pedestrians() {
  const int count =
      std::clamp(1 + static_cast<int>(std::round(1.2 * D())) + rng_.Range(0, 1), 1, 6);
  // Close to the line of fire: beside an enemy, a little toward the player.
  const int inLine = std::min(count, static_cast<int>(std::floor(D() + 0.3)));
  static const std::vector<int> looks = {1, 2, 3, 7, 8};
  const V3 player = perches_.empty() ? V3{} : perches_.front().spot;
  const Danger danger = PedestrianDanger();
  for (int i = 0; i < count; ++i) {
    Person p;
    p.name = "PedestrianSpot_" + std::to_string(i + 1);
    std::optional<V3> at;
    if (i < inLine && !enemies_.empty()) {
      for (int attempt = 0; attempt < 60 && !at; ++attempt) {
        const Person& e = rng_.Pick(enemies_);
        const double dx = player.x - e.position.x, dz = player.z - e.position.z;
        const double len = std::hypot(dx, dz);
        const double along = rng_.Uniform(2.5, 4),
                     side = (rng_.Chance(0.5) ? 1 : -1) * rng_.Uniform(1.4, 1.9);
        const V3 q{Round(e.position.x + dx / len * along - dz / len * side), e.position.y,
                   Round(e.position.z + dz / len * along + dx / len * side)};
        if (OnOpenGround(q) && Clear(q) && FarFromPeople(q, 1.3) && SeenStanding(q) &&
            !InDanger(q, danger))
          at = q;
      }
    }
    if (!at) at = OpenSpot(3, layout_.length + 2, &danger);
    if (!at) continue;
    p.position = *at;
    p.yaw = std::round(rng_.Uniform(0, 359));
    const OJson calm = PedestrianCalm(p, danger, walked_);
    OJson alert = rng_.Chance(0.5)
                      ? OJson::array({{{"type", "StartRunning"}}, {{"type", "RunAway"}}})
                      : OJson::array({{{"type", "Wait"}, {"animation", 4}, {"time", 60}}});
    OJson spot = {{"type", "PedestrianSpot"}, {"speed", Num(rng_.Uniform(0.75, 0.95))}};
    p.components = OJson::array(
        {spot,
         {{"type", "ActorDesigner"}, {"design", Design(rng_.Pick(looks), false)}},
         {{"type", "ActorBehaviour"},
          {"calm", calm},
          {"confused",
           OJson::array({{{"type", "Wait"}, {"animation", 3}, {"time", rng_.Range(2, 3)}},
                         {{"type", "IncreaseAlertState"}}})},
          {"alert", alert}}});
    pedestrians_.push_back(std::move(p));
  }
}

// Barrels stand by enemies, out of the blast's reach of every pedestrian.
void LevelBuilder::Barrels() {
  const int count =
      D() < 0.3 || enemies_.empty() ? 0 : std::min(3, 1 + static_cast<int>(std::round(0.7 * D())));
  for (int i = 0; i < count; ++i) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      const Person& e = rng_.Pick(enemies_);
      if (e.position.y > 0.5) continue;
      const double a = rng_.Uniform(0, 2 * kPi), r = rng_.Uniform(1.5, 3);
      const V3 q{Round(e.position.x + std::cos(a) * r), e.position.y,
                 Round(e.position.z + std::sin(a) * r)};
      bool safe = true;
      for (const Person& p : pedestrians_)
        safe = safe && std::hypot(p.position.x - q.x, p.position.z - q.z) > 7;
      for (const auto* list : {&points_, &covers_}) {
        for (const auto& [name, at] : *list)
          safe = safe && std::hypot(at.x - q.x, at.z - q.z) > 1.2;
      }
      if (!OnOpenGround(q) || !safe || !Clear(q, 0.8) || !FarFromPeople(q, 1.2) ||
          !Seen(q + V3{0, 0.5, 0}) || HidesSomeone(BarrelBox(q)))
        continue;
      barrels_.push_back(q);
      break;
    }
  }
}

bool LevelBuilder::OnOpenGround(V3 p) const {
  for (const Area& a : layout_.open) {
    if (a.Holds(p.x, p.z) && a.y == p.y) return true;
  }
  return false;
}

// The height of the highest open ground at x, z; below 0 where there is none.
double GroundAt(const std::vector<Area>& open, double x, double z) {
  double y = -1;
  for (const Area& a : open) {
    if (a.Holds(x, z)) y = std::max(y, a.y);
  }
  return y;
}

// Whether two boxes come closer than `margin`.
bool Overlaps(const Box& a, const Box& b, double margin) {
  return std::abs(a.center.x - b.center.x) < (a.size.x + b.size.x) / 2 + margin &&
         std::abs(a.center.y - b.center.y) < (a.size.y + b.size.y) / 2 + margin &&
         std::abs(a.center.z - b.center.z) < (a.size.z + b.size.z) / 2 + margin;
}

// Distance on the ground from `p` to the box's footprint.
double Reach(const Box& box, V3 p) {
  const double dx = std::max(0.0, std::abs(p.x - box.center.x) - box.size.x / 2);
  const double dz = std::max(0.0, std::abs(p.z - box.center.z) - box.size.z / 2);
  return std::hypot(dx, dz);
}

bool LevelBuilder::Free(const Box& box, double distance) const {
  for (const Box* b : solids_) {
    if (b->layer != "Ground" && Overlaps(box, *b, distance)) return false;
  }
  for (const auto* list : {&enemies_, &bosses_, &pedestrians_}) {
    for (const Person& person : *list) {
      if (Reach(box, person.position) < distance) return false;
    }
  }
  for (const auto* list : {&points_, &covers_, &layout_.exits}) {
    for (const auto& [name, at] : *list) {
      if (Reach(box, at) < distance) return false;
    }
  }
  // Standing in a passer-by's way, it would turn his walk off the ground kept safe for it.
  for (const V3& ground : walked_) {
    if (Reach(box, ground) < kWalkBody) return false;
  }
  for (const V3& barrel : barrels_) {
    if (Overlaps(box, BarrelBox(barrel), distance)) return false;
  }
  for (const Box& other : dressed_) {
    if (Overlaps(box, other, distance)) return false;
  }
  for (const auto& [at, radius] : reserved_) {
    if (Reach(box, at) < radius + distance) return false;
  }
  return true;
}

void LevelBuilder::Breakables() {
  ShopWindows();
  Shelters();
  IceBlocks();
  Hazards();
  eng::Log::Info("{}: {} windows, {} glass shelters, {} ice blocks, {} hanging loads", plan_.name,
                 windows_, shelters_, ice_, hazards_);
}

// Shop windows on the ground floor of the facades that face the street: decoration that breaks.
void LevelBuilder::ShopWindows() {
  static const std::array<std::array<double, 2>, 4> sides = {
      {{{1, 0}}, {{-1, 0}}, {{0, 1}}, {{0, -1}}}};
  for (const Box& b : layout_.buildings) {
    if (b.size.y < 3.5 || b.name.rfind("Containers", 0) == 0 || b.name == "Ship") continue;
    for (const auto& [nx, nz] : sides) {
      const double half = nx != 0 ? b.size.z / 2 : b.size.x / 2;
      const V3 face{b.center.x + nx * b.size.x / 2, 0, b.center.z + nz * b.size.z / 2};
      const double street = GroundAt(layout_.open, face.x + nx * 1.5, face.z + nz * 1.5);
      if (street < 0 || half < 1.5 || !dressing_.Chance(0.6)) continue;
      const int count = std::min(3, static_cast<int>(half * 2 / 3.5));
      const double width = std::round(dressing_.Uniform(1.6, 2.6) * 10) / 10;
      const double yaw = std::round(std::atan2(nx, nz) * 180 / kPi);
      for (int i = 0; i < count; ++i) {
        const double along = -half + 2 * half * (i + 0.5) / count;
        const V3 at{face.x + nx * 0.06 + (nz != 0 ? along : 0), street + 1.45,
                    face.z + nz * 0.06 + (nx != 0 ? along : 0)};
        if (GroundAt(layout_.open, at.x + nx * 1.5, at.z + nz * 1.5) < 0) continue;
        breakables_.push_back({{"template", "Prefabs/Props/GlassPane"},
                               {"name", "Window_" + std::to_string(++windows_)},
                               {"position", Vec(at)},
                               {"rotation", Vec({0, yaw, 0})},
                               {"scale", Vec({width, 1.8, 1})}});
      }
    }
  }
}

// A glass shelter over an enemy who waits in one place, its glass between him and the player's
// lookout: a shot through the glass still reaches him.
void LevelBuilder::Shelters() {
  if (D() < 0.2 || perches_.empty()) return;
  const int wanted = D() < 1 ? 1 : 2;
  const V3 eye = perches_.front().spot;
  for (const Person& e : enemies_) {
    if (shelters_ >= wanted) break;
    const OJson& spot = e.components[0];
    if (e.position.y > 0.5 || spot.contains("speed") || spot.value("stationary", false) ||
        !dressing_.Chance(0.5))
      continue;
    const double len = std::hypot(eye.x - e.position.x, eye.z - e.position.z);
    const double dx = (eye.x - e.position.x) / len, dz = (eye.z - e.position.z) / len;
    const V3 glass{e.position.x + dx * 0.9, e.position.y, e.position.z + dz * 0.9};
    // The roof, as the box that holds it whichever way it turns.
    const Box roof{"Shelter_Roof",
                   "Obstacle",
                   {e.position.x + dx * 0.2, e.position.y + 2.45, e.position.z + dz * 0.2},
                   {2.8, 0.1, 2.8}};
    if (GroundAt(layout_.open, glass.x, glass.z) != e.position.y || !Clear(glass, 0.4) ||
        HidesSomeone(roof))
      continue;
    bool alone = true;
    for (const auto* list : {&enemies_, &bosses_, &pedestrians_}) {
      for (const Person& other : *list) {
        if (&other != &e && Reach(roof, other.position) < 1) alone = false;
      }
    }
    for (const auto* list : {&points_, &covers_, &layout_.exits}) {
      for (const auto& [name, at] : *list)
        alone = alone && Reach(roof, at) >= 1;
    }
    if (!alone) continue;
    const double yaw = std::round(std::atan2(dx, dz) * 180 / kPi);
    OJson pane = {{"template", "Prefabs/Props/GlassPane"},
                  {"name", "Glass"},
                  {"position", Vec({0, 1.2, 0.9})},
                  {"scale", Vec({2.2, 2.2, 1})}};
    OJson top = {
        {"name", "Roof"},
        {"layer", "Obstacle"},
        {"position", Vec({0, 2.45, 0.2})},
        {"components", OJson::array({{{"type", "BoxCollider"}, {"size", Vec({2.2, 0.1, 1.6})}}})}};
    breakables_.push_back({{"name", "Shelter_" + std::to_string(++shelters_)},
                           {"position", Vec(e.position)},
                           {"rotation", Vec({0, yaw, 0})},
                           {"children", OJson::array({pane, top})}});
    dressed_.push_back(roof);
  }
}

// Ice blocks: a port's cold store stacks them on the quay, a market keeps one by the fish stall,
// a gas station one by its shop. They stand in people's way until they are shot.
void LevelBuilder::IceBlocks() {
  int wanted = 0;
  if (plan_.world == 3) {
    wanted = 2 + dressing_.Range(0, 2);
  } else if (layout_.archetype == "market square") {
    wanted = 1 + dressing_.Range(0, 1);
  } else if (plan_.world == 2) {
    wanted = 1;
  }
  const auto block = [](V3 at) {
    return Box{"IceBlock", "Obstacle", at + V3{0, 0.6, 0}, {1.3, 1.2, 1.3}};
  };
  const auto place = [this, &block](V3 at) {
    const Box box = block(at);
    if (GroundAt(layout_.open, at.x, at.z) != at.y || !Free(box, 1.6) || HidesSomeone(box))
      return false;
    breakables_.push_back({{"template", "Prefabs/Props/IceBlock"},
                           {"name", "IceBlock_" + std::to_string(++ice_)},
                           {"position", Vec(at)}});
    dressed_.push_back(box);
    return true;
  };
  for (int attempt = 0; attempt < 200 && ice_ < wanted; ++attempt) {
    const Area& area = dressing_.Pick(layout_.open);
    const double z0 = std::max(area.z0, 4.0) + 1, z1 = area.z1 - 1;
    if (z0 >= z1 || area.x1 - area.x0 < 3) continue;
    const double x = Round(dressing_.Uniform(area.x0 + 1, area.x1 - 1));
    const double z = Round(dressing_.Uniform(z0, z1));
    const V3 at{x, GroundAt(layout_.open, x, z), z};
    if (!place(at)) continue;
    // Blocks come in stacks: another beside it where there is room.
    if (ice_ < wanted) {
      dressed_.pop_back();
      const bool paired = place(at + V3{dressing_.Chance(0.5) ? 1.25 : -1.25, 0, 0});
      dressed_.insert(dressed_.end() - (paired ? 1 : 0), block(at));
    }
  }
}

// A load of crates hanging from a beam over an enemy who waits there or over a place people
// walk to, out of reach of the barrels' blasts and away from the passers-by: shoot its chain
// and it falls on whoever stands below.
void LevelBuilder::Hazards() {
  const int wanted = D() < 0.4 ? 0 : (D() > 1.4 ? 2 : 1);
  std::vector<V3> below;
  for (const Person& e : enemies_) {
    if (e.position.y < 0.5 && !e.components[0].value("stationary", false))
      below.push_back(e.position);
  }
  for (const auto& [name, at] : points_)
    below.push_back(at);
  for (int attempt = 0; attempt < 60 && hazards_ < wanted && !below.empty(); ++attempt) {
    const V3 p = dressing_.Pick(below);
    const Box box{"HangingLoad", "Hittable", {p.x, p.y + 4.9, p.z}, {2.6, 2.9, 2.6}};
    bool safe = !HidesSomeone(box);
    for (const Box* b : solids_)
      safe = safe && (b->layer == "Ground" || !Overlaps(box, *b, 0.3));
    for (const Person& walker : pedestrians_)
      safe = safe && Reach(box, walker.position) > 3;
    for (const V3& barrel : barrels_)
      safe = safe && std::hypot(barrel.x - p.x, barrel.z - p.z) > 6;
    for (const Box& other : dressed_)
      safe = safe && !Overlaps(box, other, 0.5);
    if (!safe) continue;
    breakables_.push_back({{"template", "Prefabs/Props/HangingLoad"},
                           {"name", "HangingLoad_" + std::to_string(++hazards_)},
                           {"position", Vec(p + V3{0, 4, 0})},
                           {"rotation", Vec({0, dressing_.Chance(0.5) ? 90.0 : 0.0, 0})}});
    dressed_.push_back(box);
  }
}

OJson LevelBuilder::BreakablesJson() const {
  OJson children = OJson::array();
  for (const OJson& piece : breakables_)
    children.push_back(piece);
  return {{"name", "Breakables"}, {"children", children}};
}

// The room a driving car takes on each side of its road, and what it needs to pass.
constexpr double kLane = 1.5;
constexpr double kCarHalfWidth = 1.2;

// A point of a Bezier road (3 control points per curve, plus one) at t in 0..1.
V3 RoadPoint(const std::vector<V3>& road, double t) {
  const size_t curves = (road.size() - 1) / 3;
  const double scaled = std::min(t, 0.9999) * static_cast<double>(curves);
  const size_t c = static_cast<size_t>(scaled);
  const double u = scaled - static_cast<double>(c), v = 1 - u;
  const auto mix = [&](double V3::*axis) {
    return v * v * v * (road[3 * c].*axis) + 3 * v * v * u * (road[3 * c + 1].*axis) +
           3 * v * u * u * (road[3 * c + 2].*axis) + u * u * u * (road[3 * c + 3].*axis);
  };
  return {mix(&V3::x), mix(&V3::y), mix(&V3::z)};
}

// The box a car standing at `at` takes, heading north or south.
Box CarBox(const std::string& name, V3 at) {
  return {name, "Car", at + V3{0, 0.45, 0}, {1.9, 0.9, 4.3}};
}

bool LevelBuilder::OnStreet(V3 p) const {
  return std::any_of(layout_.open.begin(), layout_.open.end(),
                     [p](const Area& a) { return a.y == p.y && a.Holds(p.x, p.z); });
}

// Away from the level's points, covers and exits.
bool LevelBuilder::AwayFromPlaces(V3 p, double distance) const {
  for (const auto* list : {&points_, &covers_, &layout_.exits}) {
    for (const auto& [name, at] : *list) {
      if (std::hypot(at.x - p.x, at.z - p.z) < distance) return false;
    }
  }
  return true;
}

// Every piece of road stands on the street clear of the scenery and the places people go to, and
// the car parked at either end hides none of them.
bool LevelBuilder::RoadClear(const std::vector<V3>& road) const {
  for (int i = 0; i <= 40; ++i) {
    const V3 p = RoadPoint(road, i / 40.0);
    if (!OnStreet(p) || !Clear(p, kCarHalfWidth) || !AwayFromPlaces(p, 1.8)) return false;
  }
  for (const V3& end : {road.front(), road.back()}) {
    if (!Seen(end + V3{0, 1.3, 0}) || HidesSomeone(CarBox("Car", end))) return false;
  }
  return true;
}

// Room for a helicopter to stand, whichever way it faces, in sight.
bool LevelBuilder::PadClear(V3 pad) const {
  return OnStreet(pad) && Clear(pad, 3) && AwayFromPlaces(pad, 4) && Seen(pad + V3{0, 1.9, 0});
}

// Some streets get a car driving through with an armed driver at the wheel, who parks at the
// end of the road and gets out: a lane change on the way makes the car slow for its bends. The
// road is kept clear of the people placed after it.
void LevelBuilder::Cars() {
  static const std::set<std::string> roads = {"high street", "market square",  "forecourt",
                                              "truck stop",  "container yard", "quay"};
  if (plan_.boss || D() < 0.15 || roads.count(layout_.archetype) == 0 || !vehicleRng_.Chance(0.65))
    return;
  const double l = layout_.length;
  for (int attempt = 0; attempt < 200; ++attempt) {
    const Area& area = vehicleRng_.Pick(layout_.open);
    if (area.x1 - area.x0 < 2 * kLane + 0.5) continue;
    const double y = area.y;
    // A narrow street is driven down the middle, where the parked cars leave room.
    const double room = (area.x1 - area.x0) / 2 - kLane - 0.1;
    const double spread = area.x1 - area.x0 < 10 ? 0.3 : room;
    const auto lane = [&] {
      return Round((area.x0 + area.x1) / 2 + vehicleRng_.Uniform(-1, 1) * spread);
    };
    const double laneA = lane(), laneB = lane();
    const bool north = vehicleRng_.Chance(0.5);
    const double top = std::min(area.z1 - 3, l + 2), bottom = std::max(area.z0 + 4, l * 0.3);
    if (top - bottom < 14) continue;
    const double length = vehicleRng_.Uniform(14, top - bottom);
    const double near = Round(vehicleRng_.Uniform(bottom, top - length)),
                 far = Round(near + length);
    const double z0 = north ? near : far, z1 = north ? far : near;
    const double zm = Round(z0 + (z1 - z0) * vehicleRng_.Uniform(0.4, 0.6));
    const double step = (z1 - z0) / 6;
    const std::vector<V3> road = {{laneA, y, z0},
                                  {laneA, y, Round(z0 + step)},
                                  {laneA, y, Round(zm - step)},
                                  {Round((laneA + laneB) / 2), y, zm},
                                  {laneB, y, Round(zm + step)},
                                  {laneB, y, Round(z1 - step)},
                                  {laneB, y, z1}};
    if (!RoadClear(road)) continue;
    // The driver's spot: beside the driver's door where the car starts.
    const V3 side{Round(laneA + (north ? -2.2 : 2.2)), y, z0};
    if (!OnStreet(side) || !Clear(side) || !AwayFromPlaces(side, 1) ||
        !Seen(side + V3{0, kChest, 0}))
      continue;
    CarPlan car;
    car.name = "Car_" + std::to_string(cars_.size() + 1);
    car.road = road;
    car.side = side;
    car.yaw = north ? 0 : 180;
    car.maxSpeed = Round(0.035 + 0.01 * D());
    cars_.push_back(car);
    for (int i = 0; i <= 20; ++i)
      reserved_.push_back({RoadPoint(road, i / 20.0), kLane});
    reserved_.push_back({side, 0.5});
    // The car parked at either end stands in the way of sight lines.
    vehicleBoxes_.push_back(CarBox(car.name, road.front()));
    vehicleBoxes_.push_back(CarBox(car.name, road.back()));
    GatherSolids();
    return;
  }
}

// Some of the wider play areas get a helicopter with an armed pilot: either it stands on a pad and
// takes off, flies a round in sight and hovers there, or it comes in low over the far end of the
// street, lands on a pad and its pilot gets out. It flies low: its pilot sits in an open cockpit,
// seen from every roof.
void LevelBuilder::Helicopters() {
  if (plan_.boss || D() < 0.4 || !vehicleRng_.Chance(0.5)) return;
  const double l = layout_.length;
  for (int attempt = 0; attempt < 200; ++attempt) {
    const Area& area = vehicleRng_.Pick(layout_.open);
    if (area.x1 - area.x0 < 8) continue;
    const V3 pad{
        Round(vehicleRng_.Uniform(area.x0 + 3.5, area.x1 - 3.5)), area.y,
        Round(vehicleRng_.Uniform(std::max(area.z0 + 5, l * 0.4), std::min(area.z1 - 5, l)))};
    if (!PadClear(pad)) continue;
    HeliPlan heli;
    heli.name = "Helicopter_" + std::to_string(helis_.size() + 1);
    heli.lands = vehicleRng_.Chance(0.5);
    const double height = area.y + Round(vehicleRng_.Uniform(4.5, 6));
    // The round it flies, in sight: over the street, low enough to be shot from the roofs.
    std::vector<V3> hover;
    for (int i = 0; i < 3; ++i) {
      hover.push_back({Round(vehicleRng_.Uniform(area.x0 + 2, area.x1 - 2)), height,
                       Round(vehicleRng_.Uniform(std::max(area.z0 + 6, l * 0.4), l))});
    }
    if (!std::all_of(hover.begin(), hover.end(), [this](V3 p) { return Seen(p + V3{0, 1.9, 0}); }))
      continue;
    const V3 side{Round(pad.x - 4.8), pad.y, pad.z};
    if (!OnStreet(side) || !Clear(side) || !AwayFromPlaces(side, 1) ||
        !Seen(side + V3{0, kChest, 0}))
      continue;
    // One that lands comes in low over the far end of the street, in sight from the start.
    const V3 entry{Round(pad.x + vehicleRng_.Uniform(-4, 4)), height + 1, Round(l + 2)};
    heli.lands = heli.lands && Seen(entry + V3{0, 1.9, 0});
    if (heli.lands) {
      heli.inAir = true;
      heli.start = entry;
      heli.flight = {hover[0], hover[1], pad};
      heli.yaw = 180;
    } else {
      heli.start = pad;
      heli.yaw = std::round(vehicleRng_.Uniform(0, 359));
      heli.flight = hover;
    }
    heli.side = side;
    helis_.push_back(heli);
    reserved_.push_back({pad, 4});
    reserved_.push_back({side, 0.5});
    vehicleBoxes_.push_back({heli.name, "Car", pad + V3{0, 0.9, 0}, {4, 1.8, 4}});
    GatherSolids();
    return;
  }
}

// Whether a blast at `p` would reach a passer-by, where he stands or walks.
bool LevelBuilder::NearPedestrians(V3 p) const {
  return std::any_of(walked_.begin(), walked_.end(), [p](V3 ground) {
    return std::hypot(ground.x - p.x, ground.z - p.z) < kBlastKeep;
  });
}

// An enemy who rides: armed, with its ride first in its calm list; once out it stands by its
// vehicle, and alerted it fires at the player.
Person LevelBuilder::Rider(V3 at, double yaw, OJson calm) {
  static const std::vector<int> looks = {2, 3, 4, 5, 6, 7, 8};
  Person e;
  e.name = "EnemySpot_" + std::to_string(enemies_.size() + 1);
  e.position = at;
  e.yaw = yaw;
  calm.push_back({{"type", "Wait"}, {"animation", 0}, {"time", 30}});
  e.components = OJson::array(
      {{{"type", "EnemySpot"}, {"gun", 1}},
       {{"type", "EnemyDesigner"}, {"design", Design(vehicleRng_.Pick(looks), true)}},
       {{"type", "ActorBehaviour"},
        {"calm", calm},
        {"confused",
         OJson::array({{{"type", "Alert"}, {"wait", 1}}, {{"type", "IncreaseAlertState"}}})},
        {"alert", Alerted(false, false)}}});
  return e;
}

// The drivers and pilots, once the street's people stand: a car whose blast could reach one of
// them, or whose driver could only be shot across one, is left out. The passers-by keep out of
// the helicopters' lines of fire and crash sites themselves.
void LevelBuilder::Riders() {
  // A driver is shot at in his seat where the car starts and where it parks.
  std::erase_if(cars_, [this](const CarPlan& car) {
    std::vector<V3> seats;
    for (const V3 at : {car.side, car.road.front(), car.road.back()}) {
      for (const double height : {0.9, kChest, kHead})
        seats.push_back(at + V3{0, height, 0});
    }
    const std::vector<FireLine> lines = LinesOfFire(seats);
    return NearPedestrians(car.road.front()) || NearPedestrians(car.road.back()) ||
           std::any_of(walked_.begin(), walked_.end(),
                       [&](V3 p) { return InLineOfFire(p, lines); });
  });
  for (const CarPlan& car : cars_) {
    const OJson ref = Ref("Vehicles/" + car.name);
    enemies_.push_back(Rider(car.side, car.yaw,
                             OJson::array({{{"type", "StartInVehicle"}, {"car", ref}, {"seat", 1}},
                                           {{"type", "Drive"}, {"car", ref}}})));
  }
  for (const HeliPlan& heli : helis_) {
    const OJson ref = Ref("Vehicles/" + heli.name);
    OJson path = OJson::array();
    for (size_t i = 0; i < heli.flight.size(); ++i)
      path.push_back(Ref("Vehicles/" + heli.name + "_Flight/P" + std::to_string(i + 1)));
    OJson calm = OJson::array({{{"type", "StartInVehicle"}, {"car", ref}, {"seat", 1}},
                               {{"type", "Fly"},
                                {"heli", ref},
                                {"path", path},
                                {"overrideSpeed", true},
                                {"speed", Num(Round(vehicleRng_.Uniform(3.5, 5)))},
                                {"autoExit", heli.lands}}});
    if (!heli.lands) calm.push_back({{"type", "FlyWait"}, {"heli", ref}, {"duration", 600}});
    enemies_.push_back(Rider(heli.side, 90, calm));
  }
}

OJson LevelBuilder::VehiclesJson() const {
  OJson children = OJson::array();
  for (const CarPlan& car : cars_) {
    OJson points = OJson::array();
    for (const V3& p : car.road)
      points.push_back(Vec(p));
    children.push_back(
        {{"name", car.name + "_Road"},
         {"components", OJson::array({{{"type", "BezierSpline"}, {"points", points}}})}});
    children.push_back(
        {{"template", "Prefabs/Vehicles/Car"},
         {"name", car.name},
         {"position", Vec(car.road.front())},
         {"overrides", OJson::array({{{"path", ""},
                                      {"component", "Car"},
                                      {"fields",
                                       {{"path", Ref("Vehicles/" + car.name + "_Road")},
                                        {"maxSpeed", Num(car.maxSpeed)}}}}})}});
  }
  for (const HeliPlan& heli : helis_) {
    OJson flight = OJson::array();
    for (size_t i = 0; i < heli.flight.size(); ++i)
      flight.push_back({{"name", "P" + std::to_string(i + 1)}, {"position", Vec(heli.flight[i])}});
    children.push_back({{"name", heli.name + "_Flight"}, {"children", flight}});
    OJson entry = {{"template", "Prefabs/Vehicles/Helicopter"},
                   {"name", heli.name},
                   {"position", Vec(heli.start)},
                   {"rotation", Vec({0, heli.yaw, 0})}};
    if (heli.inAir)
      entry["overrides"] = OJson::array(
          {{{"path", ""}, {"component", "Helicopter"}, {"fields", {{"inAir", true}}}}});
    children.push_back(entry);
  }
  return {{"name", "Vehicles"}, {"children", children}};
}

OJson Collider(const Box& b) {
  return {{"name", b.name},
          {"layer", b.layer},
          {"position", Vec(b.center)},
          {"components", OJson::array({{{"type", "BoxCollider"}, {"size", Vec(b.size)}}})}};
}

OJson LevelBuilder::CityJson() const {
  OJson children = OJson::array();
  for (const Box& b : layout_.floors)
    children.push_back(Collider(b));
  OJson buildings = OJson::array(), props = OJson::array();
  for (const Box& b : layout_.buildings)
    buildings.push_back(Collider(b));
  for (const Box& b : layout_.props)
    props.push_back(Collider(b));
  children.push_back({{"name", "Buildings"}, {"children", buildings}});
  children.push_back({{"name", "Props"}, {"children", props}});
  const V3 offset{(layout_.mapX0 + layout_.mapX1) / 2, 0.1, (layout_.mapZ0 + layout_.mapZ1) / 2};
  OJson city = {{"type", "City"},
                {"mapSize", OJson::array({Num(layout_.mapX1 - layout_.mapX0),
                                          Num(layout_.mapZ1 - layout_.mapZ0)})},
                {"mapOffset", Vec(offset)}};
  return {{"name", "City"}, {"components", OJson::array({city})}, {"children", children}};
}

OJson LevelBuilder::PlayerSpotsJson() const {
  OJson groups = OJson::array();
  for (const Perch& p : perches_) {
    OJson camera = {{"type", "PlayerCamera"},
                    {"panFov", Num(p.panFov)},
                    {"aspectRatio", Num(p.aspect)},
                    {"zoom", OJson::array({Num(p.zoom[0]), Num(p.zoom[1])})}};
    OJson tree = {
        {"name", "Cam"},
        {"children",
         OJson::array({{{"name", "Extra"},
                        {"position", Vec({0, 0.15, 0})},
                        {"rotation", Vec({p.pitch, 0, 0})},
                        {"children", OJson::array({{{"name", "Offset"},
                                                    {"position", Vec({0, 0.85, -2})}}})}}})}};
    OJson spot = {
        {"name", "PlayerSpot_" + p.group},
        {"position", Vec(p.spot)},
        {"rotation", Vec({0, p.yaw, 0})},
        {"components",
         OJson::array({camera, {{"type", "PlayerSpot"}, {"mode", p.mode}, {"range", p.range}}})},
        {"children", OJson::array({tree})}};
    groups.push_back({{"name", p.group}, {"children", OJson::array({spot})}});
  }
  return {{"name", "PlayerSpots"}, {"children", groups}};
}

OJson LevelBuilder::PeopleJson(const std::string& group, const std::vector<Person>& people) const {
  OJson children = OJson::array();
  for (const Person& p : people) {
    children.push_back({{"name", p.name},
                        {"position", Vec(p.position)},
                        {"rotation", Vec({0, p.yaw, 0})},
                        {"components", p.components}});
  }
  return {{"name", group}, {"children", children}};
}

OJson LevelBuilder::PoiJson() const {
  OJson children = OJson::array();
  for (const auto& [name, at] : layout_.exits)
    children.push_back({{"name", name},
                        {"position", Vec(at)},
                        {"components", OJson::array({{{"type", "ExitPoint"}}})}});
  for (const auto& [name, at] : covers_)
    children.push_back({{"name", name},
                        {"position", Vec(at)},
                        {"components", OJson::array({{{"type", "CoverPoint"}}})}});
  for (const auto& [name, at] : points_)
    children.push_back({{"name", name},
                        {"position", Vec(at)},
                        {"components", OJson::array({{{"type", "PointOfInterest"}}})}});
  return {{"name", "POI"}, {"children", children}};
}

OJson LevelBuilder::SceneryJson() {
  OJson clouds = OJson::array();
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3 + rng_.Uniform(-0.2, 0.2);
    clouds.push_back(
        {{"name", "Cloud_" + std::to_string(i + 1)},
         {"position", Vec({std::round(std::sin(a) * 120), std::round(rng_.Uniform(36, 50)),
                           std::round(std::cos(a) * 120)})}});
  }
  return {{"name", "Scenery"},
          {"children",
           OJson::array(
               {{{"name", "Clouds"},
                 {"components", OJson::array({{{"type", "CloudRandomizer"}}})},
                 {"children", clouds}},
                {{"name", "Sun"},
                 {"rotation", Vec(layout_.sun)},
                 {"components", OJson::array({{{"$type", "Light"}, {"type", 1}, {"shadows", 2}},
                                              {{"type", "LightDirection"}}})}}})}};
}

OJson LevelBuilder::Build() {
  Frame();
  using Archetype = void (LevelBuilder::*)();
  const std::vector<std::vector<Archetype>> archetypes = {
      {&LevelBuilder::BakeryHighStreet, &LevelBuilder::BakeryMarket},
      {&LevelBuilder::GasForecourt, &LevelBuilder::GasTruckStop},
      {&LevelBuilder::PortContainers, &LevelBuilder::PortQuay}};
  const auto& own = archetypes[static_cast<size_t>(std::clamp(plan_.world, 1, 3) - 1)];
  (this->*rng_.Pick(own))();
  Perches();
  GatherSolids();
  Cars();
  Helicopters();
  Places();
  Covers();
  Enemies();
  if (plan_.boss) Boss();
  Pedestrians();
  Barrels();
  Breakables();
  Riders();

  OJson points = OJson::array(), cover = OJson::array(), exits = OJson::array();
  for (const auto& [name, at] : points_)
    points.push_back(Ref("POI/" + name));
  for (const auto& [name, at] : covers_)
    cover.push_back(Ref("POI/" + name));
  for (const auto& [name, at] : layout_.exits)
    exits.push_back(Ref("POI/" + name));
  OJson level = {{"name", plan_.name}};
  level["components"] = OJson::array(
      {{{"type", "Level"}},
       {{"type", "POIPoints"}, {"points", points}, {"cover", cover}, {"exits", exits}}});
  OJson children =
      OJson::array({CityJson(), PlayerSpotsJson(), PeopleJson("EnemySpots", enemies_)});
  if (!bosses_.empty()) children.push_back(PeopleJson("BossSpots", bosses_));
  children.push_back(PeopleJson("PedestrianSpots", pedestrians_));
  if (!barrels_.empty()) {
    OJson barrels = OJson::array();
    for (size_t i = 0; i < barrels_.size(); ++i)
      barrels.push_back({{"template", "Prefabs/Props/ExplosiveBarrel"},
                         {"name", "Barrel_" + std::to_string(i + 1)},
                         {"position", Vec(barrels_[i])}});
    children.push_back({{"name", "Barrels"}, {"children", barrels}});
  }
  if (!breakables_.empty()) children.push_back(BreakablesJson());
  if (!cars_.empty() || !helis_.empty()) children.push_back(VehiclesJson());
  children.push_back(PoiJson());
  children.push_back(SceneryJson());
  level["children"] = children;
  eng::Log::Info(
      "{}: {} of world {}, difficulty {:.2f}, {} enemies, {} pedestrians, {} barrels, {} cars, {} "
      "helicopters",
      plan_.name, layout_.archetype, plan_.world, D(), enemies_.size() + bosses_.size(),
      pedestrians_.size(), barrels_.size(), cars_.size(), helis_.size());
  return level;
}

// Text a designer can read and diff: a value on one line when it fits, else one entry a line.
// Each value is formatted once, from the inside out: a value that spans lines cannot sit in a
// parent's single line.
std::string Format(const OJson& j, int indent) {
  if (!j.is_structured() || j.empty()) return j.dump();
  std::vector<std::string> entries;
  bool spans = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string entry = j.is_object() ? OJson(it.key()).dump() + ": " : "";
    entry += Format(it.value(), indent + 2);
    spans = spans || entry.find('\n') != std::string::npos;
    entries.push_back(std::move(entry));
  }
  const char* open = j.is_object() ? "{" : "[";
  const char* close = j.is_object() ? "}" : "]";
  if (!spans) {
    std::string line = open;
    for (size_t i = 0; i < entries.size(); ++i)
      line += (i == 0 ? "" : ", ") + entries[i];
    line += close;
    if (line.size() + static_cast<size_t>(indent) <= 100) return line;
  }
  const std::string pad(static_cast<size_t>(indent + 2), ' ');
  std::string text = std::string(open) + "\n";
  for (size_t i = 0; i < entries.size(); ++i)
    text += pad + entries[i] + (i + 1 < entries.size() ? ",\n" : "\n");
  return text + std::string(static_cast<size_t>(indent), ' ') + close;
}

// Every generated level in play order, with where it stands in its world's difficulty.
std::vector<Plan> Plans(const LevelsData& catalogue) {
  std::vector<Plan> plans;
  std::set<std::string> seen(std::begin(kHandMade), std::end(kHandMade));
  const auto list = [](const std::optional<WorldInfo::Levels>& lists, int world) {
    const WorldInfo::StringList* found =
        lists ? lists->Find(static_cast<WorldInfo::Type>(world)) : nullptr;
    return found != nullptr ? found->list : std::vector<std::string>{};
  };
  for (int world = 1; world <= 3; ++world) {
    std::vector<std::string> order = list(WorldInfo::general, world);
    for (const std::string& name : list(WorldInfo::newLevels, world)) {
      if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    }
    const std::vector<std::string> automatic = list(WorldInfo::automatic, world);
    for (size_t i = 0; i < order.size(); ++i) {
      if (!seen.insert(order[i]).second) continue;
      Plan plan;
      plan.name = order[i];
      plan.world = world;
      plan.difficulty = (world - 1) + static_cast<double>(i) / static_cast<double>(std::max<size_t>(
                                                                   1, order.size() - 1));
      const SniperShootingRange* range = catalogue.range_map.Find(plan.name);
      plan.needs.medium = range != nullptr && HasFlag(*range, SniperShootingRange::Medium);
      plan.needs.automatic =
          std::find(automatic.begin(), automatic.end(), plan.name) != automatic.end();
      plans.push_back(plan);
    }
    for (const std::string& name : automatic) {
      if (!seen.insert(name).second) continue;
      Plan plan;
      plan.name = name;
      plan.world = world;
      plan.difficulty = world - 0.5;
      plan.needs = {false, false, true};
      plans.push_back(plan);
    }
    const std::vector<std::string> bosses = list(WorldInfo::bosses, world);
    for (size_t i = 0; i < bosses.size(); ++i) {
      if (!seen.insert(bosses[i]).second) continue;
      Plan plan;
      plan.name = bosses[i];
      plan.world = world;
      plan.boss = true;
      const size_t underscore = plan.name.rfind('_');
      plan.bossNumber = std::clamp(std::atoi(plan.name.c_str() + underscore + 1), 1, 3);
      plan.difficulty =
          (world - 1) + static_cast<double>(i + 1) / static_cast<double>(bosses.size());
      plans.push_back(plan);
    }
  }
  return plans;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"level_gen: the level resources of every name in the built-in level lists"};
  std::string content = SNIPER_CONTENT_DIR;
  std::string out = SNIPER_CONTENT_DIR;
  app.add_option("--content", content, "content folder read (the level catalogue)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--out", out, "folder the levels are written under, as <out>/Levels/...");
  if (const std::optional<int> code = tools::ParseCommandLine(app, argc, argv)) return *code;
  if (!tools::StartEngine(content, "level-gen")) return 1;
  const LevelsData* catalogue = eng::Resources::Load<LevelsData>("Data/Levels");
  if (catalogue == nullptr) {
    eng::Log::Error("No level catalogue Data/Levels under {}", content);
    return 1;
  }
  WorldInfo::Initialize();
  int status = 0;
  for (const Plan& plan : Plans(*catalogue)) {
    LevelBuilder builder(plan);
    const OJson level = builder.Build();
    std::string folder = "World_" + std::to_string(plan.world);
    if (plan.boss) folder += "/Boss_" + std::to_string(plan.world);
    const fs::path dir = fs::path(out) / "Levels" / folder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string text = Format(level, 0);
    std::ofstream file(dir / (plan.name + ".json"), std::ios::binary | std::ios::trunc);
    file << text << "\n";
    if (!file) {
      eng::Log::Error("Cannot write {}", (dir / (plan.name + ".json")).string());
      status = 1;
    }
  }
  eng::Engine::Shutdown();
  return status;
}
