#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "math/Vector3.h"

class Actor;
class Enemy;
class EnemySpot;
class Gun;
class Humanoid;
class ITrackable;
class ObjectivesTracker;
class Player;
class Projectile;

// Payloads owned by later classes, declared here so the bus needs none of their headers:
// Projectile::HitData, ObjectivesTracker::Status and ObjectivesTracker::StatusData name these.
struct ProjectileHitData;
enum class ObjectivesStatus : int32_t;
struct ObjectivesStatusData;

// The event bus: how the world, the player, the props and the screens tell each other what
// happened. Listeners subscribe when enabled and unsubscribe when disabled (or subscribe with
// their owner, so a destroyed listener is never called); they run in subscription order. A raise
// calls the listeners present when it began, also those unsubscribed or disabled meanwhile, but
// never one whose owner was destroyed meanwhile.
// Events keep their listeners across scene loads; a process reset clears them all.
class GameEvents {
 public:
  // A projectile after sorting its hits: the projectile, the point, whether it missed.
  static inline eng::Event<Projectile*, eng::Vector3, bool> onHit;
  static inline eng::Event<Actor*> onActorKilled;
  static inline eng::Event<Actor*> onActorCreated;
  static inline eng::Event<Enemy*, EnemySpot*> onEnemyCreated;
  static inline eng::Event<Player*> onPlayerCreated;
  static inline eng::Event<Gun*> onWeaponUpdated;
  // Raised right after onPlayerHit when that hit left the player dead.
  static inline eng::Event<Player*, const ProjectileHitData&> onPlayerKilled;
  static inline eng::Event<Player*, const ProjectileHitData&> onPlayerHit;
  static inline eng::Event<Actor*> onActorEscaped;
  static inline eng::Event<ObjectivesStatus, const ObjectivesStatusData&> onGameStatusChanged;
  static inline eng::Event<> onGameReady;
  static inline eng::Event<eng::Vector3> onExplosion;
  static inline eng::Event<> onReloaded;
  static inline eng::Event<ObjectivesTracker*> onObjectivesUpdated;
  static inline eng::Event<> onAdWatched;
  static inline eng::Event<Humanoid*> onHumanTakeDamage;
  // The new time scale.
  static inline eng::Event<float> onSlowMo;
  static inline eng::Event<ITrackable*> onTrackableCreated;
  static inline eng::Event<ITrackable*> onTrackableDestroyed;
  // Whether sounds are on.
  static inline eng::Event<bool> onSoundChanged;

  // Removes every listener of every event (a fresh process).
  static void Reset();
};
