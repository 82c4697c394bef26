/*
 * Sends the actor to a live point of the level, lets it stand there and sends it on. StartNext
 * checks that a live point exists before it asks GetPoint for a target, and OnPathFinished zeroes
 * the clock that makes GameUpdate call StartNext again. Once the clock has reached waitTime it
 * rests until the next arrival.
 */
#include "world/WalkAround.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "world/Actor.h"
#include "world/POIPoints.h"

ENG_REGISTER(WalkAround)

namespace {

constexpr float kStandBlend = 0.25f;

// A point removed from the level is no place to go.
std::vector<PointOfInterest*> LivePoints(const POIPoints* poip) {
  std::vector<PointOfInterest*> points;
  if (poip == nullptr) return points;
  for (const eng::Ref<PointOfInterest>& point : poip->points) {
    if (PointOfInterest* p = point.Get()) points.push_back(p);
  }
  return points;
}

}  // namespace

void WalkAround::StartNext(Actor& actor) {
  if (LivePoints(LevelPoints()).empty()) {
    if (!_warned) eng::Log::Error("No points to walk around! {}", actor.Name());
    _warned = true;
    return;
  }
  actor.MoveTo(GetPoint());
}

eng::Vector3 WalkAround::GetPoint() {
  const std::vector<PointOfInterest*> points = LivePoints(LevelPoints());
  const int count = static_cast<int>(points.size());
  if (count == 0) return eng::Vector3::zero();
  // A step of 1 to count - 1 never lands on the point chosen last.
  const int skip = count > 1 ? eng::Random::Range(0, count - 1) : 0;
  // With 4 points, index 1 and skip 2 this gives (1 + 2 + 1) % 4 = 0. The modulo also brings an
  // index back into range after points have left the list.
  _index = (_index + skip + 1) % count;
  return points[static_cast<size_t>(_index)]->GetTransform()->Position();
}

void WalkAround::GameUpdate(Actor& actor, float deltaTime) {
  if (_progress >= waitTime) return;
  _progress += deltaTime;
  if (_progress >= waitTime) StartNext(actor);
}

void WalkAround::OnPathFinished(Actor& actor) {
  _progress = 0.0f;
  actor.DOFloat(::Character::float_stand, standAnimation, kStandBlend);
  actor.SetAnimation(::Character::AnimationType::Stand);
}
