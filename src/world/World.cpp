/*
 * Chooses, builds and populates the level to be played. Load runs LoadLevel, which takes a level
 * already placed under the root or generates one from the saved progress, with a random general
 * level as the fallback, then scans the path-finding grid and calls the done callback. Initialize
 * comes after that: it picks the player spot, initializes the other spots and hands extras to
 * enemies. `_levelInfo` carries the choice through all these steps. GetConfig belongs after
 * Initialize, because the mode and the drone flag it reads are settled there.
 */
#include "world/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveCounter.h"
#include "core/save/SaveData.h"
#include "core/util/EnumerableExtension.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "nav/GridGraph.h"
#include "nav/Pathfinder.h"
#include "player/PlayerCamera.h"
#include "world/City.h"
#include "world/EnemySpot.h"
#include "world/LevelsData.h"
#include "world/PlayerSpot.h"
#include "world/Spot.h"

ENG_REGISTER(World)

namespace {

// The comma expression gives this constant an initializer with a side effect: Reset is registered
// during static initialization, with no explicit call elsewhere in this code.
const bool kWorldReset = (eng::ResetRegistry::Add(&World::Reset), true);

// The two levels a new player meets first; the shuffled draw never offers them again.
constexpr const char* kFirstLevels[] = {"Level_1_1", "Level_1_2"};

const char* TypeName(Level::Type type) {
  switch (type) {
    case Level::Type::Normal:
      return "Normal";
    case Level::Type::Boss:
      return "Boss";
    case Level::Type::Automatic:
      return "Automatic";
    case Level::Type::Explosive:
      return "Explosive";
  }
  return "Unknown";
}

// The level names of `world` in `lists`; null when the lists are unset or have no such world.
const std::vector<std::string>* ListOf(const std::optional<WorldInfo::Levels>& lists,
                                       WorldInfo::Type world) {
  if (!lists) return nullptr;
  const WorldInfo::StringList* found = lists->Find(world);
  return found != nullptr ? &found->list : nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The level's mode taken from a player spot: Sniper when the spot serves it, else one of the modes
// it serves at random; a spot that names no mode at all gives Sniper.
ShootingMode ModeOf(const PlayerSpot& spot) {
  if (spot.IsSniper()) return ShootingMode::Sniper;
  std::vector<ShootingMode> served;
  for (const ShootingMode mode : eng::EnumReflection::Members<ShootingMode>()) {
    if (HasFlag(spot.mode, mode)) served.push_back(mode);
  }
  if (served.empty()) return ShootingMode::Sniper;
  return served[eng::Random::Below(static_cast<uint32_t>(served.size()))];
}

// Nodes along one side of the grid: floor(size / nodeSize), at least one and at most what a grid
// holds.
int Nodes(int size, float nodeSize) {
  // Computed in double and clamped before the cast, because a tiny node size can give a quotient
  // that does not fit an int. A side of 25 with nodes of 2 gives 12.5, so 12 nodes; a side of 1
  // with nodes of 4 gives 0, raised to 1.
  const double nodes = std::floor(static_cast<double>(size) / static_cast<double>(nodeSize));
  return static_cast<int>(std::clamp(nodes, 1.0, static_cast<double>(eng::GridGraph::kMaxSide)));
}

}  // namespace

World::LevelInfo World::debugInfo;

void World::Reflect(eng::TypeBuilder<World>& t) {
  t.Field("editor", &World::editor);
}

void World::Reset() {
  debugInfo = LevelInfo{};
}

// The name becomes part of a resource path, so slashes and dots are refused along with every other
// character outside the set. The empty name needs its own test, since all_of is true for an empty
// range.
bool World::IsLevelName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Both callbacks are stored before the routine starts: LoadLevel never suspends midway, so once it
// runs it goes straight through to one of them.
void World::Load(std::function<void()> onDone, std::function<void()> onFailed) {
  _doneCallback = std::move(onDone);
  _failedCallback = std::move(onFailed);
  StartRoutine(LoadLevel());
}

eng::Routine World::LoadLevel() {
  _level = nullptr;
  eng::Transform* root = editor.Get();
  if (root == nullptr) {
    Fail("the world has no level root");
    co_return;
  }
  if (root->ChildCount() > 0) {
    // A level placed under the root in the scene is played unchanged.
    eng::Transform* placed = root->GetChild(0);
    // Nothing fills `_levelInfo` on this path, so InitializeSpots works from its initial values or
    // from `debugInfo`.
    _level = placed->GetComponent<Level>();
    if (!_level) {
      Fail("\"" + placed->Name() + "\" under the level root has no Level");
      co_return;
    }
  } else {
    // A returned reason and a thrown exception end up in the same variable, so both are logged and
    // both lead to the fallback.
    std::optional<std::string> failure;
    try {
      failure = GenerateLevel();
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (failure) {
      eng::Log::Error("FAILED TO GENERATE LEVEL!!! reason: {}", *failure);
      eng::Log::Error("  in the level choice of world {}, slot {} of the saved game",
                      Var::save ? Var::save->world.current_world : 0,
                      Var::save ? Var::save->world.current_world_index + 1 : 0);
      GenerateFallback();
    }
  }
  // Still null when the fallback found no level either, or when there is no saved game to choose
  // from. GenerateLevel reports no failure when the level it chose could not be built, so this
  // check is what catches that case.
  Level* level = _level.Get();
  if (level == nullptr) {
    Fail("no level could be instantiated");
    co_return;
  }
  if (level->GetCity() == nullptr) {
    Fail("level \"" + level->GetGameObject()->Name() + "\" has no City");
    co_return;
  }
  BuildGrid(*level);
  if (_doneCallback) _doneCallback();
}

// The flag is set before the callback, so the callback already sees it. Initialize fails through
// here too, which means the failed callback can run after the done callback has run for the same
// load.
void World::Fail(const std::string& reason) {
  _failed = true;
  eng::Log::Error("Level load failed: {}", reason);
  if (_failedCallback) _failedCallback();
}

bool World::Initialize(AIDirector* director) {
  Level* level = _level.Get();
  const std::vector<PlayerSpot*> spots = level != nullptr
                                             ? level->GetComponentsInChildren<PlayerSpot>(true)
                                             : std::vector<PlayerSpot*>{};
  if (spots.empty()) {
    eng::Log::Error("Missing player spot!");
    Fail(level != nullptr ? "level \"" + level->GetGameObject()->Name() + "\" has no player spot"
                          : "there is no level to populate");
    return false;
  }
  // This goes first because it settles the mode and range that the spots below receive in
  // `_levelInfo`. PlaceExtras goes last, when the spots are initialized and the mode it tests for
  // the drone is final.
  InitializeSpots(spots);
  for (Spot* spot : level->GetComponentsInChildren<Spot>())
    spot->Initialize(director, _levelInfo);
  PlaceExtras(*level);
  return true;
}

void World::InitializeSpots(const std::vector<PlayerSpot*>& spots) {
  // A named debug level replaces the mode and range only; the level already built and its name
  // stay as they are.
  if (!debugInfo.currentLevel.empty()) {
    _levelInfo.mode = debugInfo.mode;
    _levelInfo.range = debugInfo.range;
  }
  const ShootingMode mode = _levelInfo.mode;
  const bool ignoreRange =
      HasFlag(mode, ShootingMode::Automatic) || HasFlag(mode, ShootingMode::Explosive);
  // The range counts only for modes without Automatic or Explosive. For those two, the first spot
  // that serves the mode is taken whatever its range.
  const auto fits = [&](const PlayerSpot* spot) {
    return HasFlag(spot->mode, mode) && (ignoreRange || HasFlag(spot->range, _levelInfo.range));
  };
  const auto found = std::find_if(spots.begin(), spots.end(), fits);
  PlayerSpot* chosen = found != spots.end() ? *found : nullptr;
  if (chosen == nullptr) {
    eng::Log::Error("NO FITTING SPOT WAS FOUND: looking for {0} mode: {1} range: {2} ",
                    _levelInfo.currentLevel, eng::EnumReflection::NameOrNumber(mode),
                    eng::EnumReflection::NameOrNumber(_levelInfo.range));
    // The level is still played: from its first player spot, with that spot's mode and range.
    chosen = spots.front();
    // A zero mode marks it as still open. The loop below then fills mode and range from the spot
    // it visits first, which is spots.front(), the one chosen here.
    _levelInfo.mode = ShootingMode{};
    eng::Log::Warning("Level {}: the player takes the first player spot, {}",
                      _levelInfo.currentLevel, chosen->GetGameObject()->Name());
  }
  for (PlayerSpot* spot : spots) {
    if (static_cast<int32_t>(_levelInfo.mode) == 0) {
      _levelInfo.mode = ModeOf(*spot);
      _levelInfo.range = spot->range;
    }
    // Spots are switched through their parent group where possible. With the chosen spot and a
    // spot b under group G1 and a spot c under G2, G1 is turned on, b alone is turned off and G2
    // is turned off whole. A spot without a parent is turned off by itself.
    eng::Transform* group = spot->GetTransform()->Parent();
    if (spot == chosen) {
      if (group != nullptr) group->GetGameObject()->SetActive(true);
    } else if (group != nullptr && !chosen->GetTransform()->IsChildOf(*group)) {
      group->GetGameObject()->SetActive(false);
    } else {
      // A group that also holds the chosen spot stays on: only this spot leaves.
      spot->GetGameObject()->SetActive(false);
    }
  }
}

void World::PlaceExtras(const Level& level) {
  // Without a saved game there are no cooldowns to read, and the level is played without extras.
  if (!Var::save) return;
  Cooldowns& cooldowns = Var::save->cooldowns;
  const int saved = Var::save->level;
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  const std::vector<EnemySpot*> candidates = level.GetComponentsInChildren<EnemySpot>();
  // The first enemy, in a fresh random order, that takes the item.
  const auto place = [&candidates](bool (EnemySpot::*tryToSpawn)()) {
    // Each item gets its own shuffle, so the enemy that takes the key is not favoured for the
    // phone. The loop stops at the first enemy that accepts, so a call places at most one item; it
    // returns false when every enemy refuses or there is none.
    for (EnemySpot* spot : EnumerableExtension::Shuffle(candidates)) {
      if ((spot->*tryToSpawn)()) return true;
    }
    return false;
  };
  if (saved >= config.gameplay_key_first_level && cooldowns.key_spawn_cooldown == 0)
    place(&EnemySpot::TryToSpawnKey);
  if (saved >= config.epic_chest_room_phone_first_level) {
    // A cooldown below 0 means it was never set. A save already past the first level for the item
    // starts with the configured delay: with -1 stored and a delay of 3, no phone is placed now. A
    // save below that level gets 0 instead, so no such delay awaits it later. The drone follows
    // the same pattern.
    if (cooldowns.phone_cooldown < 0) cooldowns.phone_cooldown = config.phone_old_user_cooldown;
    if (cooldowns.phone_cooldown == 0) place(&EnemySpot::TryToSpawnPhone);
  } else if (cooldowns.phone_cooldown < 0) {
    cooldowns.phone_cooldown = 0;
  }
  if (saved >= config.drone_first_level && HasFlag(_levelInfo.mode, ShootingMode::Sniper) &&
      _levelInfo.type == Level::Type::Normal) {
    if (cooldowns.drone_cooldown < 0) cooldowns.drone_cooldown = config.drone_old_user_cooldown;
    // The flag is set only when an enemy really took the drone, because GetConfig widens the
    // camera limits for it.
    if (cooldowns.drone_cooldown == 0 && place(&EnemySpot::TryToSpawnDrone))
      _levelInfo.hasDrone = true;
  } else if (cooldowns.drone_cooldown < 0) {
    cooldowns.drone_cooldown = 0;
  }
}

std::optional<std::string> World::GenerateLevel() {
  if (!Var::save) return "there is no saved game";
  WorldSave& world = Var::save->world;
  // A copy, so it has to be set back to 0 together with the saved index when the world changes.
  int index = world.current_world_index;
  const WorldInfo::WorldStructure* structure = &WorldInfo::GetCurrentWorldStructure();
  if (index >= static_cast<int>(structure->structure.size())) {
    // The world is finished: the next one starts at its first slot.
    SaveCounter::Add(world.current_world, 1);
    world.current_world_index = 0;
    world.completed_levels_in_this_world.clear();
    // Fetched again because the world number has just gone up. With 5 slots and index 5, the last
    // world is over and slot 0 of the next one is used.
    structure = &WorldInfo::GetCurrentWorldStructure();
    index = 0;
  }
  const std::vector<Level::Type>& slots = structure->structure;
  const Level::Type slot =
      slots[static_cast<size_t>(WorldInfo::Wrap(index, static_cast<int64_t>(slots.size())))];
  const WorldInfo::Type type = Var::GetWorldType();
  const int n = Var::GetWorldIndex();
  std::string folder = "World_" + std::to_string(n);
  // Cleared because a boss slot sets no mode and leaves it to the player spots. The explosive and
  // automatic slots set theirs only after a level was found, so a failed choice does not force
  // their mode on the fallback level.
  _levelInfo.mode = ShootingMode{};

  // Boss, automatic and explosive levels are played in list order, wrapping around.
  const auto pick = [&](const std::optional<WorldInfo::Levels>& lists, int counter,
                        const char* kind, std::string& name) -> std::optional<std::string> {
    const std::vector<std::string>* list = ListOf(lists, type);
    if (list == nullptr || list->empty())
      return std::string("no ") + kind + " levels for world " + std::to_string(n);
    // A counter of 7 over 3 names picks index 1, so a counter that keeps growing goes on cycling
    // through the list.
    name =
        (*list)[static_cast<size_t>(WorldInfo::Wrap(counter, static_cast<int64_t>(list->size())))];
    return std::nullopt;
  };
  std::string name;
  std::optional<std::string> failure;
  switch (slot) {
    case Level::Type::Explosive:
      failure = pick(WorldInfo::explosive, world.GetExplosiveIndex(type), "explosive", name);
      if (!failure) _levelInfo.mode = ShootingMode::Explosive;
      break;
    case Level::Type::Automatic:
      failure = pick(WorldInfo::automatic, world.GetAutomaticIndex(type), "automatic", name);
      if (!failure) _levelInfo.mode = ShootingMode::Automatic;
      break;
    case Level::Type::Boss:
      failure = pick(WorldInfo::bosses, world.GetBossIndex(type), "boss", name);
      // Boss levels have a folder of their own inside the world's: for world 2 the path is
      // Levels/World_2/Boss_2/ followed by the name.
      folder += "/Boss_" + std::to_string(n);
      break;
    case Level::Type::Normal:
    default:
      _levelInfo.mode = ShootingMode::Sniper;
      failure = ChooseGeneralLevel(type, name);
      break;
  }
  if (failure) return failure;
  // The choice is recorded before InstantiateLevel runs. If that falls back to another level,
  // GenerateFallback overwrites the name, type and range, and writing them afterwards would
  // describe a level that was not built.
  _levelInfo.currentLevel = name;
  _levelInfo.type = slot;
  _levelInfo.range = GetRange(name, slot);
  eng::Log::Info("Level chosen: {} for slot {} ({}) of world {}", name, index + 1, TypeName(slot),
                 n);
  InstantiateLevel(name, folder);
  return std::nullopt;
}

// Tries its sources in order and stops at the first that gives a name: the general list by
// counter, the level kept for a retry, an unplayed new level, then a shuffled draw. Only the draw
// stores its result in `current_level_name`, so a retry gets the same level and not a new draw.
// Nothing in this method clears that name.
std::optional<std::string> World::ChooseGeneralLevel(WorldInfo::Type world, std::string& name) {
  SaveData& save = *Var::save;
  WorldSave& progress = save.world;
  const int counter = progress.GetIndex(world);
  // Points at the shared list itself and not at a copy, because played new levels are appended to
  // it further down.
  std::vector<std::string>* general = nullptr;
  if (WorldInfo::general) {
    if (WorldInfo::StringList* found = WorldInfo::general->Find(world)) general = &found->list;
  }
  if (general == nullptr || general->empty())
    return "no general levels for world " + std::to_string(static_cast<int>(world));
  // The general list is played in order first.
  if (counter >= 0 && counter < static_cast<int>(general->size())) {
    name = (*general)[static_cast<size_t>(counter)];
    return std::nullopt;
  }
  // A failed or restarted level is played again.
  if (!progress.current_level_name.empty()) {
    name = progress.current_level_name;
    return std::nullopt;
  }
  // The played new levels join the general list for the rest of the process.
  const std::vector<std::string>* newLevels = ListOf(WorldInfo::newLevels, world);
  if (newLevels != nullptr) {
    for (const std::string& level : *newLevels) {
      // The second test keeps repeated calls from appending the same level again.
      if (Var::IsLevelPlayed(level) && !Contains(*general, level)) general->push_back(level);
    }
    // The first unplayed new level in list order is offered, and it is offered again on later
    // calls that get this far for as long as it stays unplayed.
    if (save.cooldowns.new_level_cooldown <= 0) {
      for (const std::string& level : *newLevels) {
        if (!Var::IsLevelPlayed(level)) {
          name = level;
          return std::nullopt;
        }
      }
    }
  }
  for (const char* first : kFirstLevels) {
    // The two names go into the saved list of completed levels, so the filter below drops them
    // like any other finished level. The test keeps the list from growing with each draw.
    if (!Var::IsLevelPlayedInWorld(first))
      progress.completed_levels_in_this_world.emplace_back(first);
  }
  std::vector<std::string> candidates;
  for (const std::string& level : *general) {
    // A name listed twice enters once, so it has no better chance in the shuffle than the others.
    if (!Var::IsLevelPlayedInWorld(level) && !Contains(candidates, level))
      candidates.push_back(level);
  }
  if (std::optional<std::string> failure = PushAndReturnLevel(world, candidates, counter, name))
    return failure;
  progress.current_level_name = name;
  return std::nullopt;
}

// Walks once around the shuffled candidates from position `start` and returns the first not yet
// played in this world. With 5 candidates and start 12 the positions are 2, 3, 4, 0, 1. The index
// is 64 bits wide, so start + count cannot overflow.
std::optional<std::string> World::PushAndReturnLevel(WorldInfo::Type world,
                                                     const std::vector<std::string>& candidates,
                                                     int start, std::string& name) {
  if (candidates.empty())
    return "every general level of world " + std::to_string(static_cast<int>(world)) +
           " was played in this world";
  const std::vector<std::string> shuffled = EnumerableExtension::Shuffle(candidates);
  const auto count = static_cast<int64_t>(shuffled.size());
  for (int64_t i = start; i < start + count; ++i) {
    const std::string& entry = shuffled[static_cast<size_t>(WorldInfo::Wrap(i, count))];
    if (!Var::IsLevelPlayedInWorld(entry)) {
      name = entry;
      return std::nullopt;
    }
    // Each played entry that is passed over also moves the saved counter forward. The loop is not
    // disturbed, as `start` is a copy taken before.
    SaveCounter::Add(Var::save->world.level_index[world], 1);
  }
  // With every candidate played, the entry at the starting position is repeated, so a list that is
  // not empty still gives a level.
  name = shuffled[static_cast<size_t>(WorldInfo::Wrap(start, count))];
  return std::nullopt;
}

// Medium needs all of these: a high enough saved level, a normal slot, a cooldown that has run out
// and a catalogue entry for the name with the Medium flag. Anything else, a missing catalogue
// included, gives Short. The saved game must exist; GenerateLevel checks that before it calls.
SniperShootingRange World::GetRange(const std::string& name, Level::Type slot) const {
  const SaveData& save = *Var::save;
  if (save.level < TelvKit::gameConfig().levels_sniper_variation_min_level ||
      slot != Level::Type::Normal || save.cooldowns.sniper_variation_cooldown > 0)
    return SniperShootingRange::Short;
  const GameResources* resources = The::Resources.Get();
  const LevelsData* catalogue = resources != nullptr ? resources->levels.Get() : nullptr;
  const SniperShootingRange* range =
      catalogue != nullptr ? catalogue->range_map.Find(name) : nullptr;
  return range != nullptr && HasFlag(*range, SniperShootingRange::Medium)
             ? SniperShootingRange::Medium
             : SniperShootingRange::Short;
}

void World::InstantiateLevel(const std::string& name, const std::string& folder) {
  eng::GameObject* created = nullptr;
  if (!IsLevelName(name)) {
    eng::Log::Warning("Level name \"{}\" is refused: only letters, digits and underscores", name);
  } else {
    const std::string path = "Levels/" + folder + "/" + name;
    const eng::Template* level =
        eng::Resources::Exists(path) ? eng::Resources::Load<eng::Template>(path) : nullptr;
    if (level == nullptr) eng::Log::Info("No level resource {}", path);
    if (level != nullptr && editor) created = eng::Instantiate(*level, editor.Get(), false);
    // Built once per play: cached, every level ever played would stay in memory.
    if (level != nullptr) eng::Resources::Unload(path);
    if (created != nullptr) {
      _level = created->GetComponent<Level>();
      if (_level) {
        eng::Log::Info("Level {} loaded", path);
        return;
      }
      // Out of the level root at once, so the fallback's level is the only one there.
      eng::Log::Warning("{} has no Level on its root", path);
      created->GetTransform()->SetParent(nullptr);
      created->SetActive(false);
      eng::Destroy(created);
    }
  }
  eng::Log::Info("didn't find level!");
  // Reached when the name was refused, the resource is missing or it had no Level. The fallback is
  // tried only if it has not run before; otherwise `_level` stays unset and LoadLevel reports the
  // failure.
  if (!_block) GenerateFallback();
}

void World::GenerateFallback() {
  // Set before anything else, because the InstantiateLevel call at the end would come back here
  // after a failure and could go on drawing levels without end.
  _block = true;
  if (!Var::save) return;
  const WorldInfo::Type world = Var::GetWorldType();
  const int n = Var::GetWorldIndex();
  const std::vector<std::string>* general = ListOf(WorldInfo::general, world);
  if (general == nullptr || general->empty()) {
    eng::Log::Error("No general levels for world {} to fall back on", n);
    return;
  }
  const std::string& name = (*general)[eng::Random::Below(static_cast<uint32_t>(general->size()))];
  eng::Log::Info("Fallback level: {} of world {}", name, n);
  // Type and range are replaced to suit a general level, while the mode keeps the value
  // GenerateLevel left. InitializeSpots copes with a mode that no spot of this level serves.
  _levelInfo.currentLevel = name;
  _levelInfo.type = Level::Type::Normal;
  _levelInfo.range = SniperShootingRange::Short;
  InstantiateLevel(name, "World_" + std::to_string(n));
}

void World::BuildGrid(const Level& level) {
  eng::Pathfinder* pathfinder = GetComponent<eng::Pathfinder>();
  // A missing grid is logged but does not fail the load.
  if (pathfinder == nullptr) {
    eng::Log::Error("The world has no path-finding grid: the level's people cannot find paths");
    return;
  }
  const std::string& name = level.GetGameObject()->Name();
  float nodeSize = level.GetNodeSize();
  const eng::Vector2Int size = level.GetSize();
  eng::GridGraphSettings& grid = pathfinder->grid;
  grid.center = level.GetOffset();
  // The isfinite test is needed for NaN, for which `nodeSize <= 0` is false. A 60 x 40 map with
  // such a node size gets a single node of 60; the 1 in the maximum keeps the size positive on a 0
  // x 0 map.
  if (!std::isfinite(nodeSize) || nodeSize <= 0) {
    // One node over the whole city.
    nodeSize = static_cast<float>(std::max({size.x, size.y, 1}));
    eng::Log::Warning("Level {}: node size {} is not positive, the grid is one node of {}", name,
                      level.GetNodeSize(), nodeSize);
    grid.width = grid.depth = 1;
  } else {
    if (size.x < 0 || size.y < 0)
      eng::Log::Warning("Level {}: map size {} x {} is negative, such a side is one node", name,
                        size.x, size.y);
    // A 60 x 40 map with nodes of 2 asks for 30 x 20 nodes; the map's y becomes the grid's depth.
    grid.width = Nodes(size.x, nodeSize);
    grid.depth = Nodes(size.y, nodeSize);
  }
  grid.nodeSize = nodeSize;
  const auto start = std::chrono::steady_clock::now();
  // `grid` refers to the pathfinder's own settings, so centre, sides and node size must all be
  // written before this call.
  pathfinder->Scan();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const eng::GridGraph& graph = pathfinder->Graph();
  // Counted for the log line alone.
  int walkable = 0;
  for (int node = 0; node < graph.NodeCount(); ++node)
    walkable += graph.Walkable(node) ? 1 : 0;
  eng::Log::Info("Grid of {} x {} nodes of {} m scanned in {:.1f} ms: {} walkable", graph.Width(),
                 graph.Depth(), nodeSize, ms, walkable);
}

std::shared_ptr<CameraConfig> World::GetConfig() {
  PlayerCamera* camera = GetComponentInChildren<PlayerCamera>();
  if (camera == nullptr) return nullptr;
  const std::shared_ptr<CameraConfig>& config = camera->GetConfig();
  // Both limits move outwards by the same amount: with an extra of 2, a range of -10 to 30 becomes
  // -12 to 32. The object the camera returned is changed in place, not a copy, so another call
  // that gets the same object moves its limits again.
  if (_levelInfo.hasDrone || _levelInfo.mode == ShootingMode::Explosive) {
    const float extra = TelvKit::gameConfig().gameplay_camera_extra_y_for_drone;
    config->min.y -= extra;
    config->max.y += extra;
  }
  return config;
}
