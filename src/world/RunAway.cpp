/*
 * Sends an actor to an exit and raises the escape event after a wait. StartNext picks the
 * destination or strands the actor, OnPathFinished rearms the countdown and sets the pose, and
 * GameUpdate counts down and raises the event.
 */
#include "world/RunAway.h"

#include <vector>

#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "world/Actor.h"
#include "world/POIPoints.h"

ENG_REGISTER(RunAway)

namespace {

const std::vector<eng::Vector3>& LevelExits(POIPoints* poip) {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::vector<eng::Vector3> kNone;
  return poip != nullptr ? poip->GetExits() : kNone;
}

}  // namespace

void RunAway::StartNext(Actor& actor) {
  _disappearProgress = disappearIn;
  _stranded = false;
  if (predefinedExit) {
    if (const ExitPoint* authored = exit.Get()) {
      actor.MoveTo(authored->GetTransform()->Position());
    } else {
      Strand(actor, "Exit is not set! ");
    }
    return;
  }
  const std::vector<eng::Vector3>& exits = LevelExits(LevelPoints());
  if (exits.empty()) {
    Strand(actor, "No exits to run to! ");
  } else if (findClosest) {
    actor.MoveTo(exits);
  } else {
    actor.MoveTo(GetPoint());
  }
}

void RunAway::Strand(Actor& actor, const char* why) {
  _stranded = true;
  // Only the log is limited to once; the stranded mark is set on every failed start.
  if (!_warned) eng::Log::Error("{}{}", why, actor.Name());
  _warned = true;
}

eng::Vector3 RunAway::GetPoint() {
  const std::vector<eng::Vector3>& exits = LevelExits(LevelPoints());
  if (exits.empty()) return eng::Vector3::zero();
  // The upper bound is the list's size, so the draw must exclude it to stay a valid index.
  return exits[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(exits.size())))];
}

void RunAway::OnPathFinished(Actor& actor) {
  _finishedMoving = true;
  _disappearProgress = disappearIn;
  actor.SetAnimation(::Character::AnimationType::Stand);
  actor.SetFloatStand(exitAnimation);
}

void RunAway::GameUpdate(Actor& actor, float deltaTime) {
  if (_stranded || _escaped) return;
  // With 1.5 seconds and steps of 0.5, the third standing step reaches 0 and escapes in that same
  // step.
  if (actor.CurrentState() == Actor::State::Standing && _finishedMoving && _disappearProgress > 0)
    _disappearProgress -= deltaTime;
  if (_disappearProgress <= 0) {
    // Set before the event, so a listener that steps the actor again cannot raise it twice.
    _escaped = true;
    GameEvents::onActorEscaped.Raise(&actor);
  }
}

eng::Vector3 RunAway::DrawGizmos(const eng::Vector3& lastPosition, const eng::Color& color) {
  const ExitPoint* authored = exit.Get();
  const eng::Vector3 point =
      authored != nullptr ? authored->GetTransform()->Position() : eng::Vector3::zero();
  return predefinedExit && point != eng::Vector3::zero() ? DrawLeg(lastPosition, point, color)
                                                         : lastPosition;
}
