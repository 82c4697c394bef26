#pragma once

#include "engine/Ref.h"
#include "world/BaseBehaviour.h"
#include "world/ExitPoint.h"

// Runs to an exit (the authored one, the nearest reachable of the level's exits, or a random
// one), stands there in exitAnimation and, once standing, counts disappearIn seconds down; then
// the actor escapes (GameEvents::onActorEscaped, raised once). It never completes.
//
// The countdown starts from disappearIn on each start, so with 0 the actor escapes on its first
// step wherever it is. A run that finds no path ends where the actor stands, and it escapes from
// there. With no exit to run to (an authored exit missing, a level without exits) the actor stays
// and never escapes, logged once.
class RunAway : public BaseBehaviour {
  ENG_OBJECT(RunAway, BaseBehaviour)

 public:
  // Seconds standing at the exit before the escape.
  float disappearIn = 1.5f;
  // The stand value at the exit ("Scared").
  float exitAnimation = 3.0f;
  bool findClosest = true;
  bool predefinedExit = false;
  eng::Ref<ExitPoint> exit;

  void StartNext(Actor& actor) override;
  void OnPathFinished(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  // A uniformly random exit of the level; zero without exits.
  eng::Vector3 GetPoint() override;
  eng::Vector3 DrawGizmos(const eng::Vector3& lastPosition,
                          const eng::Color& defaultColor) override;

  static void Reflect(eng::TypeBuilder<RunAway>& t) {
    t.Field("disappearIn", &RunAway::disappearIn)
        .Field("exitAnimation", &RunAway::exitAnimation)
        .Field("findClosest", &RunAway::findClosest)
        .Field("predefinedExit", &RunAway::predefinedExit)
        .Field("exit", &RunAway::exit);
  }

 private:
  void Strand(Actor& actor, const char* why);

  float _disappearProgress = 1.0f;
  bool _finishedMoving = false;
  // No exit to run to.
  bool _stranded = false;
  bool _escaped = false;
  bool _warned = false;
};
