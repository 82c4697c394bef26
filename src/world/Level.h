#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector2Int.h"
#include "math/Vector3.h"

class City;

// The root of every level resource (content/Levels/World_<n>/<name>.json). It finds the level's
// City among its children when it is created; the city gives the area the path-finding grid
// covers. Without a city the getters answer a new city's values and the loader refuses the level.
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
