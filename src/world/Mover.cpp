/*
 * Walks an object along a path found by the seeker beside it. SetSearchOptions starts a search,
 * its answer lands in OnPathComplete, which stores the waypoints, and GameUpdate then moves and
 * turns the object one step per call until the last waypoint is near. The end event is raised on
 * arrival and on a failed search alike.
 */
#include "world/Mover.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "nav/PathSmoother.h"
#include "nav/Pathfinder.h"
#include "nav/Seeker.h"

ENG_REGISTER(Mover)

namespace {

// Below this length a direction says nothing about where to face.
constexpr float kMinDirection = 1e-5f;

}  // namespace

void Mover::Start() {
  Setup();
}

void Mover::Setup() {
  // SetSearchOptions and LookAt come here as well as Start, so they work even when called before
  // it. GameUpdate does without, since it needs a path and only a search brings one.
  if (initialized) return;
  initialized = true;
  _transform = GetTransform();
  _seeker = GetComponent<eng::Seeker>();
  _smoother = GetComponent<eng::PathSmoother>();
  if (_smoother) {
    _smoother->strength = 0.5f;
    _smoother->iterations = 3;
    _smoother->maxSegmentLength = 0.2f;
  }
}

void Mover::SetSearchOptions(const std::vector<eng::Vector3>& points, bool findClosest) {
  Setup();
  if (!_seeker) {
    eng::Log::Warning("Path not found! (\"{}\" has no seeker)", Name());
    onPathEnded.Raise();
    return;
  }
  eng::Vector3 start = _transform->Position();
  if (const eng::Pathfinder* pathfinder = eng::Pathfinder::Active()) {
    const eng::GridGraph& graph = pathfinder->Graph();
    const int node = graph.NearestNode(start);
    if (node >= 0 && !graph.Walkable(node)) {
      const int walkable = graph.NearestWalkableNode(start, _seeker->maxSnapDistance);
      if (walkable >= 0) start = graph.Position(walkable);
    }
  }
  // The seeker always answers with the cheapest reachable target; asking for every target would
  // need one search each, which nothing in the game does.
  (void)findClosest;
  // The answer may come after this object is gone; the callback therefore holds a Ref and does
  // nothing once it reads empty.
  eng::Ref<Mover> self(this);
  _seeker->StartPath(start, points, [self](const eng::Path& path) {
    if (Mover* mover = self.Get()) mover->OnPathComplete(path);
  });
}

void Mover::OnPathComplete(const eng::Path& path) {
  // An empty answer is no path either: there is no waypoint 0 to walk to.
  if (path.error || path.vectorPath.empty()) {
    eng::Log::Warning("Path not found!");
    onPathEnded.Raise();
    return;
  }
  _path = path.vectorPath;
  _hasPath = true;
  _currentWaypoint = 0;
  _pathReached = false;
  onPathFound.Raise();
}

void Mover::Stop() {
  if (_seeker) _seeker->Cancel();
  _path.clear();
  _hasPath = false;
}

void Mover::GameUpdate(float deltaTime) {
  if (!_hasPath || _pathReached || _path.empty()) return;
  _pathReached = false;
  eng::Vector3 position = _transform->Position();
  float distance = eng::Vector3::Distance(position, _path[static_cast<size_t>(_currentWaypoint)]);
  // Passes all waypoints already within reach in one step: with a reach of 0.1 and waypoints 0.05
  // and 0.3 away, the first is skipped and the second becomes the goal.
  while (distance < _nextWaypointDistance) {
    if (static_cast<size_t>(_currentWaypoint) + 1 < _path.size()) {
      ++_currentWaypoint;
      distance = eng::Vector3::Distance(position, _path[static_cast<size_t>(_currentWaypoint)]);
    } else {
      _pathReached = true;
      OnPathReached();
      break;
    }
  }
  // A listener may have stopped the mover or handed it a new path.
  if (!_hasPath || _path.empty()) return;
  // On the arriving step the speed falls with the root of the remaining share: 0.025 left of a 0.1
  // reach gives sqrt(0.25) = 0.5, half speed.
  const float speedFactor = _pathReached ? std::sqrt(distance / _nextWaypointDistance) : 1.0f;
  const eng::Vector3 toWaypoint = _path[static_cast<size_t>(_currentWaypoint)] - position;
  const eng::Vector3 direction = toWaypoint.Normalized();
  position += direction * _speed * speedFactor * deltaTime;
  eng::Quaternion rotation = _transform->Rotation();
  if (!_pathReached) {
    eng::Vector3 look = direction;
    // Limits the lean on slopes: a direction of (0, 0.6, 0.8) turns the object towards (0, 0.25,
    // 0.8), while the movement above keeps the full climb.
    look.y = std::clamp(look.y, -0.25f, 0.25f);
    rotation = TurnedTowards(rotation, deltaTime, look, 1.0f);
  }
  // One placement: the body below is brought up to date once.
  _transform->SetPositionAndRotation(position, rotation);
}

void Mover::LookAt(float deltaTime, const eng::Vector3& direction, float speedFactor) {
  if (direction.Magnitude() < kMinDirection) return;
  Setup();
  _transform->SetRotation(TurnedTowards(_transform->Rotation(), deltaTime, direction, speedFactor));
}

eng::Quaternion Mover::TurnedTowards(const eng::Quaternion& from, float deltaTime,
                                     const eng::Vector3& direction, float speedFactor) const {
  if (direction.Magnitude() < kMinDirection) return from;
  // The step is a share of the angle still open, so the turn slows as it closes: speed 3, 0.02
  // seconds and factor 1 give 0.06, or 5.4 of 90 degrees.
  return eng::Quaternion::Slerp(from, eng::Quaternion::LookRotation(direction),
                                _rotationSpeed * deltaTime * speedFactor);
}

void Mover::OnPathReached() {
  onPathEnded.Raise();
}
