#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector2Int.h"
#include "math/Vector3.h"

class City;

// The root of every level resource. It finds the level's City among its children when it is
// created; the city gives the area the path-finding grid covers. Without a city the getters answer
// a new city's values and the loader refuses the level.
//
// The level format. A level is a content template, content/Levels/World_<n>/<name>.json, and a
// boss level content/Levels/World_<n>/Boss_<n>/<name>.json; the name is the file's and the root's,
// letters, digits and underscores only, with the world number after the first "_" ("Level_1_2",
// "Boss_1_3"), as the remote level lists name it. The loader instantiates it under the gameplay
// scene's level root keeping its local placement (so the level's own coordinates are the world's).
//   {"name": "Level_1_2", "components": [{"type": "Level"}], "children": [
//     {"name": "City", "components": [{"type": "City", "mapSize": [44, 36],
//                                      "mapOffset": [0, 0.1, 2], "nodeSize": 0.25}],
//      "children": [the level's static colliders, no rigid bodies:
//        the ground and pavements on "Ground", houses on "Environment" (their roofs are ground a
//        person can stand on), parked cars, stalls, crates and posts on "Obstacle"]},
//     {"name": "PlayerSpots", "children": [{"name": "Short", "children": [
//       {"name": "PlayerSpot_1", "position": [3, 10, -13], "rotation": [0, 350, 0],
//        "components": [{"type": "PlayerCamera", "panFov": 36, ...},
//                       {"type": "PlayerSpot", "mode": 2, "range": 2} (ShootingMode and
//                        SniperShootingRange flags the spot serves)],
//        "children": [{"name": "Cam", "children": [{"name": "Extra", "position": [0, 0.15, 0],
//          "rotation": [18, 0, 0] (the view's rest pitch), "children": [{"name": "Offset",
//          "position": [0, 0.85, -2]}]}]}]}]}]} (each player spot under a group of its own: the
//        groups of the spots not chosen are switched off, with what they hold),
//     {"name": "EnemySpots", "children": [{"name": "EnemySpot_1", "position": [4, 0, 12],
//        "components": [{"type": "EnemySpot", "gun": 1003 (Gun::Type; 0 unarmed),
//                        "stationary": false, "overrideHealth": false, "health": 100, "speed": 1},
//                       {"type": "EnemyDesigner", "design": {"type": 4, "accessories": [...]},
//                        "feature": 3}, {"type": "ActorBehaviour", ...}]}]}
//        (BossSpot and PedestrianSpot alike, the pedestrian with an ActorDesigner),
//     {"name": "POI", ...} (where people stand, hide and leave),
//     {"name": "Scenery", "children": [a cloud ring (CloudRandomizer) whose children are the
//        clouds, a directional Light with LightDirection]}]}
// The grid covers mapSize.x by mapSize.y metres (x by z) centred at mapOffset: the scene's
// Pathfinder casts its ground rays at "Default", "Ground" and "Environment" and checks a person's
// room against "Environment", "Obstacle", "Obstacles" and "Car". The shipped levels are the
// examples; tools/level_list prints the remote level-list text of the levels that exist.
class Level : public eng::Behaviour {
  ENG_OBJECT(Level, eng::Behaviour)

 public:
  // The kind of a slot in a world's structure.
  enum class Type : int32_t { Normal = 0, Boss = 1, Automatic = 2, Explosive = 3 };

  City* GetCity() const { return _city.Get(); }
  // The city's mapOffset, mapSize and nodeSize.
  eng::Vector3 GetOffset() const;
  eng::Vector2Int GetSize() const;
  float GetNodeSize() const;

 protected:
  void Awake() override;

 private:
  eng::Ref<City> _city;
};
