#pragma once

#include "engine/Behaviour.h"
#include "math/Vector2Int.h"
#include "math/Vector3.h"

// The playable area of a level: the path-finding grid is centred at mapOffset and covers
// mapSize.x by mapSize.y units (x by z) in nodes of nodeSize.
class City : public eng::Behaviour {
  ENG_OBJECT(City, eng::Behaviour)

 public:
  static constexpr eng::Vector2Int kMapSize{10, 10};
  static constexpr eng::Vector3 kMapOffset{0, 0.1f, 0};
  static constexpr float kNodeSize = 0.25f;

  eng::Vector2Int mapSize = kMapSize;
  eng::Vector3 mapOffset = kMapOffset;
  float nodeSize = kNodeSize;

  static void Reflect(eng::TypeBuilder<City>& t) {
    t.Field("mapSize", &City::mapSize)
        .Field("mapOffset", &City::mapOffset)
        .Field("nodeSize", &City::nodeSize);
  }
};
