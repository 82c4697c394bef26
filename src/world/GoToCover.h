#pragma once

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/CoverPoint.h"
#include "world/POIPoints.h"

// Runs to a free cover, takes it, and aims from there; completes once in cover. The authored
// cover (predefinedCover) is tried first; otherwise, or when another actor took it first, the
// nearest free cover open to any behaviour that the path-finding graph connects with the actor.
// Without one the actor aims where it stands. Being in cover is never undone: a second start
// (in a patrol) completes at once.
class GoToCover : public BaseBehaviour {
  ENG_OBJECT(GoToCover, BaseBehaviour)

 public:
  bool predefinedCover = false;
  eng::Ref<CoverPoint> cover;

  void StartNext(Actor& actor) override;
  void OnPathFinished(Actor& actor) override { Complete(actor); }
  // The authored cover's position; zero without one.
  eng::Vector3 GetPoint() override;
  bool IsCompleted() override { return _inPosition; }
  eng::Vector3 DrawGizmos(const eng::Vector3& lastPosition,
                          const eng::Color& defaultColor) override;

  using BaseBehaviour::Complete;
  // In cover: the actor aims, standing.
  void Complete(Actor& actor);

  static void Reflect(eng::TypeBuilder<GoToCover>& t) {
    t.Field("predefinedCover", &GoToCover::predefinedCover).Field("cover", &GoToCover::cover);
  }

 private:
  // The nearest free random cover the actor can reach, or null.
  CoverPoint* ChooseCover(const Actor& actor) const;
  void TakeCover(Actor& actor, CoverPoint* point);

  eng::Ref<POIPoints> _poip;
  bool _inPosition = false;
};
