#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "nav/Path.h"

namespace eng {
class PathSmoother;
class Seeker;
class Transform;
}  // namespace eng

// Follows a path of the grid path-finding: asks the seeker on its object for a path to the
// nearest reachable of several points, walks its waypoints when the actor steps it, turns the
// object and tells when a path was found and when it ended. The actor drives it; it has no
// per-frame call of its own.
class Mover : public eng::Behaviour {
  ENG_OBJECT(Mover, eng::Behaviour)

 public:
  // A path has been found.
  eng::Event<> onPathFound;
  // The end of the path is reached, or no path was found.
  eng::Event<> onPathEnded;

  // Asks for a path from here (or from the nearest walkable node when this spot is not walkable)
  // to the closest reachable of the points; the answer comes on a later frame.
  void SetSearchOptions(const std::vector<eng::Vector3>& points, bool findClosest = true);
  // Cancels the search and drops the path.
  void Stop();
  void SetSpeed(float speed) { _speed = speed; }
  float Speed() const { return _speed; }
  // One step along the path (Algorithms of the path follower).
  void GameUpdate(float deltaTime);
  // Turns towards `direction` by a spherical step of rotationSpeed x deltaTime x speedFactor; a
  // direction of (nearly) zero length leaves the rotation as it is.
  void LookAt(float deltaTime, const eng::Vector3& direction, float speedFactor);
  void OnPathReached();

  bool HasPath() const { return _hasPath; }
  bool PathReached() const { return _pathReached; }
  const std::vector<eng::Vector3>& Waypoints() const { return _path; }
  int CurrentWaypoint() const { return _currentWaypoint; }

  static void Reflect(eng::TypeBuilder<Mover>& t) {
    t.Field("speed", &Mover::_speed)
        .Field("rotationSpeed", &Mover::_rotationSpeed)
        .Field("nextWaypointDistance", &Mover::_nextWaypointDistance);
  }

 protected:
  void Start() override;

 private:
  void Setup();
  eng::Quaternion TurnedTowards(const eng::Quaternion& from, float deltaTime,
                                const eng::Vector3& direction, float speedFactor) const;
  void OnPathComplete(const eng::Path& path);

  eng::Ref<eng::Seeker> _seeker;
  eng::Ref<eng::PathSmoother> _smoother;
  std::vector<eng::Vector3> _path;
  bool _hasPath = false;
  int _currentWaypoint = 0;
  float _speed = 1.0f;
  float _rotationSpeed = 3.0f;
  bool _pathReached = false;
  float _nextWaypointDistance = 0.1f;
  eng::Transform* _transform = nullptr;
  bool initialized = false;
};
