/*
 * Caches the city in Awake; until then, or without a city, the getters fall back on City's static
 * constants.
 */
#include "world/Level.h"

#include "engine/GameObject.h"
#include "world/City.h"

ENG_REGISTER(Level)

void Level::Awake() {
  _city = GetComponentInChildren<City>(true);
}

eng::Vector3 Level::GetOffset() const {
  return _city ? _city->mapOffset : City::kMapOffset;
}

eng::Vector2Int Level::GetSize() const {
  return _city ? _city->mapSize : City::kMapSize;
}

float Level::GetNodeSize() const {
  return _city ? _city->nodeSize : City::kNodeSize;
}
