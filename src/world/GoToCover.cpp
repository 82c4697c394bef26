/*
 * StartNext settles on a cover in falling order of preference: the authored one, the nearest
 * reachable one, or none. TakeCover reserves the choice and sends the actor off, and the end of
 * the path leads to Complete. With no cover or no level points, StartNext calls Complete itself,
 * so each route ends in the same aiming stance.
 */
#include "world/GoToCover.h"

#include <algorithm>
#include <vector>

#include "engine/Transform.h"
#include "nav/Seeker.h"
#include "world/Actor.h"

ENG_REGISTER(GoToCover)

void GoToCover::StartNext(Actor& actor) {
  _poip = LevelPoints();
  POIPoints* poip = _poip.Get();
  if (poip == nullptr) {
    Complete(actor);
    return;
  }
  CoverPoint* authored = cover.Get();
  // canBeRandom is not asked here: a cover closed to random choice can still be taken by the actor
  // it was authored for.
  if (predefinedCover && authored != nullptr && poip->IsCoverAvailable(authored)) {
    TakeCover(actor, authored);
    return;
  }
  if (CoverPoint* chosen = ChooseCover(actor)) {
    TakeCover(actor, chosen);
    return;
  }
  Complete(actor);
}

CoverPoint* GoToCover::ChooseCover(const Actor& actor) const {
  const POIPoints* poip = _poip.Get();
  const auto* seeker = actor.GetComponent<eng::Seeker>();
  if (poip == nullptr || seeker == nullptr) return nullptr;
  const eng::Vector3 from = actor.GetTransform()->Position();
  struct Candidate {
    CoverPoint* point;
    float distance;
  };
  std::vector<Candidate> candidates;
  for (const eng::Ref<CoverPoint>& c : poip->UntakenCover()) {
    CoverPoint* point = c.Get();
    if (point != nullptr && point->canBeRandom)
      candidates.push_back(
          {point, eng::Vector3::Distance(from, point->GetTransform()->Position())});
  }
  // Sorted before any path is tested, so the search stops at the first reachable cover: distances
  // 9, 2 and 4 are tried as 2, 4, 9. Equal distances keep the order of the untaken list.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (const Candidate& c : candidates) {
    if (seeker->IsPathPossible(from, c.point->GetTransform()->Position())) return c.point;
  }
  return nullptr;
}

// Needs _poip to be set; both calls come after the null check in StartNext.
void GoToCover::TakeCover(Actor& actor, CoverPoint* point) {
  // Taken first: an actor that cannot walk arrives inside MoveTo.
  _poip->UseCover(point);
  actor.MoveTo(point->GetTransform()->Position());
}

void GoToCover::Complete(Actor& actor) {
  _inPosition = true;
  actor.UpdateState(Actor::State::Aiming);
  actor.SetAnimation(::Character::AnimationType::Stand);
}

eng::Vector3 GoToCover::GetPoint() {
  const CoverPoint* point = cover.Get();
  return point != nullptr ? point->GetTransform()->Position() : eng::Vector3::zero();
}

eng::Vector3 GoToCover::DrawGizmos(const eng::Vector3& lastPosition, const eng::Color& color) {
  const eng::Vector3 point = GetPoint();
  // Only the authored cover is drawn, as a random choice is never stored in `cover`.
  return predefinedCover && point != eng::Vector3::zero() ? DrawLeg(lastPosition, point, color)
                                                          : lastPosition;
}
