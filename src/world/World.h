#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "world/Level.h"
#include "world/ShootingMode.h"
#include "world/WorldInfo.h"

namespace eng {
class Transform;
}  // namespace eng

class AIDirector;
class PlayerSpot;
struct CameraConfig;

// The level loader of the gameplay scene, on the level controller's world object next to its
// path-finding component. Load chooses the level of the saved game's slot from the world
// structure and the per-world counters, instantiates it under the level root, falls back once per
// scene to a random general level of the world when the choice or the load fails, sizes and scans
// the path-finding grid over the level's city and calls the game flow back.
//
// Level names come from remote lists and the saved game: only names of letters, digits and
// underscores are loaded, from "Levels/World_<n>/<name>" ("Levels/World_<n>/Boss_<n>/<name>" for a
// boss), so no name reaches outside content/Levels. When no level can be loaded (the fallback
// fails too, the general list is unset or empty, the level root holds something that is not a
// level, or a level has no City) the loader logs why and reports the failure instead. The level
// format is described in world/Level.h.
class World : public eng::Behaviour {
  ENG_OBJECT(World, eng::Behaviour)

 public:
  // The chosen level, copied whole wherever it is read.
  struct LevelInfo {
    // Name of the level resource that was loaded.
    std::string currentLevel;
    // Kind of the structure slot that produced it.
    Level::Type type = Level::Type::Normal;
    // 0 while undecided (boss levels decide it with the player spot).
    ShootingMode mode{};
    SniperShootingRange range{};
    bool hasDrone = false;
  };

  // The level root; a level placed under it in the scene is played as it is.
  eng::Ref<eng::Transform> editor;
  // Set by the debug tools: while its name is not empty its mode and range replace the level's.
  static LevelInfo debugInfo;

  // Starts the loading routine "LoadLevel" and returns at once; the routine calls `onDone` once
  // the level and its grid stand, or `onFailed` (after logging why) when no level could be loaded.
  void Load(std::function<void()> onDone, std::function<void()> onFailed = {});
  // After the load and the director's initialisation: chooses the player spot (the first, in
  // hierarchy order, that serves the level's mode and range; the first of all, logged, when none
  // does), switches the other player spots' groups off (a group that also holds the chosen spot
  // stays on without the other spot), initialises every active spot in
  // hierarchy order and places the extras (a key, a phone, a drone) on enemies in random order
  // when the saved cooldowns and the remote configuration allow. A level without any player spot
  // fails as a load does (logged, the failure callback told) and creates nothing: false then.
  bool Initialize(AIDirector* director);
  LevelInfo Info() const { return _levelInfo; }
  // The loaded level; null until one stands.
  Level* GetLevel() const { return _level.Get(); }
  bool HasFailed() const { return _failed; }
  // The camera settings of the first player spot camera among the world's active children; none
  // without one. In drone and explosive levels the vertical range is widened at both ends by the
  // remote "gameplay_camera_extra_y_for_drone", in the spot's record itself, on every call.
  std::shared_ptr<CameraConfig> GetConfig();

  // A name the loader accepts: letters, digits and underscores, not empty.
  static bool IsLevelName(std::string_view name);
  static void Reset();

  static void Reflect(eng::TypeBuilder<World>& t);

 private:
  eng::Routine LoadLevel();
  // The choice of the saved slot and its instantiation; the reason when the choice fails.
  std::optional<std::string> GenerateLevel();
  std::optional<std::string> ChooseGeneralLevel(WorldInfo::Type world, std::string& name);
  std::optional<std::string> PushAndReturnLevel(WorldInfo::Type world,
                                                const std::vector<std::string>& candidates,
                                                int start, std::string& name);
  SniperShootingRange GetRange(const std::string& name, Level::Type slot) const;
  void InstantiateLevel(const std::string& name, const std::string& folder);
  void GenerateFallback();
  void BuildGrid(const Level& level);
  void Fail(const std::string& reason);
  // The player-spot choice; the level's mode and range follow from it when undecided.
  void InitializeSpots(const std::vector<PlayerSpot*>& spots);
  void PlaceExtras(const Level& level);

  LevelInfo _levelInfo;
  eng::Ref<Level> _level;
  std::function<void()> _doneCallback;
  std::function<void()> _failedCallback;
  bool _block = false;
  bool _failed = false;
};
