/*
 * Empties the level catalogue and reports whether the remote level text parses, and offers static
 * helpers that sort level names by the world number inside them. The build step rests on the
 * result of ReadAllData alone. AddToMap takes its key from WorldOf, while ContainedInGeneral only
 * reads the lists handed to it.
 */
#include "world/LevelsData.h"

#include <charconv>

#include "core/Var.h"
#include "engine/Log.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"

ENG_REGISTER(LevelsData);

bool LevelsData::OnBuild() {
  if (ReadAllData()) return true;
  eng::Log::Error(
      "The level catalogue could not be built: the remote general levels are unreadable");
  return false;
}

bool LevelsData::ReadAllData() {
  all_levels.clear();
  worlds_levels.Clear();
  worlds_bosses.Clear();
  range_map.Clear();
  special_levels.Clear();
  explosive_levels.Clear();
  sniper_enemy.clear();
  bool read = false;
  Var::ParseJson<WorldInfo::Levels>(
      TelvKit::gameConfig().levels_general,
      [&read](bool ok, const std::optional<WorldInfo::Levels>&) { read = ok; });
  return read;
}

std::optional<int> LevelsData::WorldOf(std::string_view id) {
  const size_t first = id.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view rest = id.substr(first + 1);
  // Without a second "_" the find gives npos and substr takes the whole rest, so "Level_7" is
  // world 7.
  const std::string_view number = rest.substr(0, rest.find('_'));
  int world = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), world);
  // Parsing stops at the first character that does not fit, so the end check rejects a
  // half-numeric part: "Level_2b_1" yields 2 but stops at "b" and gives none.
  if (error != std::errc() || end != number.data() + number.size() || number.empty())
    return std::nullopt;
  return world;
}

bool LevelsData::AddToMap(WorldMap& map, const std::string& id) {
  const std::optional<int> world = WorldOf(id);
  if (!world) {
    eng::Log::Error("Level \"{}\" names no world after its first \"_\"", id);
    return false;
  }
  map[*world].list.push_back(id);
  return true;
}

bool LevelsData::ContainedInGeneral(const WorldInfo::Levels& data, WorldInfo::Type world,
                                    std::string_view name) {
  const WorldInfo::StringList* found = data.Find(world);
  if (found == nullptr) return false;
  for (const std::string& level : found->list) {
    if (level == name) return true;
  }
  return false;
}

void LevelsData::StucturePrint() {
  WorldInfo::PrintStructure();
}
