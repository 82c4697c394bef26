#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/SerializableMap.h"
#include "world/ShootingMode.h"
#include "world/WorldInfo.h"

// The level catalogue. The level loader reads `range_map`: the levels that may be played from a
// medium-range sniper spot carry the Medium flag there. The rest is editor data, and the build
// step below its tools.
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

  // The build step: ReadAllData; false (logged) when it fails.
  bool OnBuild();
  // Empties every list and map, then reads the remote "levels_general" text as level lists,
  // which are not kept. False when the text cannot be read.
  bool ReadAllData();
  // Appends `id` to the list of its world, the number between the first and the second "_" of
  // the id ("Level_2_105" is world 2), making the list when missing. False (logged) when the id
  // has no such number.
  static bool AddToMap(WorldMap& map, const std::string& id);
  // The world number of a level name, as AddToMap reads it; none when it has none.
  static std::optional<int> WorldOf(std::string_view id);
  // Whether `data` lists `name` for `world`.
  static bool ContainedInGeneral(const WorldInfo::Levels& data, WorldInfo::Type world,
                                 std::string_view name);
  // The built-in world structure as JSON on the clipboard.
  static void StucturePrint();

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
