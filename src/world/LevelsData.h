#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/SerializableMap.h"
#include "world/ShootingMode.h"
#include "world/WorldInfo.h"

// The level catalogue. The level loader reads `range_map`: the levels that may be played from a
// medium-range sniper spot carry the Medium flag there. The rest is editor data.
class LevelsData : public eng::Asset {
  ENG_OBJECT(LevelsData, eng::Asset)

 public:
  // A level with its shooting data.
  struct Data {
    std::string name;
    ShootingMode mode{};
    SniperShootingRange sniperRanges{};

    static void Reflect(eng::TypeBuilder<Data>& t) {
      t.Field("name", &Data::name)
          .Field("mode", &Data::mode)
          .Field("sniperRanges", &Data::sniperRanges);
    }
  };

  struct DataList {
    std::vector<std::string> list;

    static void Reflect(eng::TypeBuilder<DataList>& t) { t.Field("list", &DataList::list); }
  };

  // World number -> level names.
  using WorldMap = eng::SerializableMap<int, DataList>;
  // Level name -> the ranges its sniper spots cover.
  using RangeMap = eng::SerializableMap<std::string, SniperShootingRange>;

  std::vector<Data> all_levels;
  WorldMap worlds_levels;
  WorldMap worlds_bosses;
  WorldInfo::Levels special_levels;
  WorldInfo::Levels explosive_levels;
  RangeMap range_map;
  std::vector<std::string> sniper_enemy;

  static void Reflect(eng::TypeBuilder<LevelsData>& t) {
    t.Field("all_levels", &LevelsData::all_levels)
        .Field("worlds_levels", &LevelsData::worlds_levels)
        .Field("worlds_bosses", &LevelsData::worlds_bosses)
        .Field("special_levels", &LevelsData::special_levels)
        .Field("explosive_levels", &LevelsData::explosive_levels)
        .Field("range_map", &LevelsData::range_map)
        .Field("sniper_enemy", &LevelsData::sniper_enemy);
  }
};
