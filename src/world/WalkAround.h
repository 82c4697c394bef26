#pragma once

#include "world/BaseBehaviour.h"

// Walks from one point of interest of the level to another chosen at random (never the one it
// chose last while there are two or more) and stands a while at each. It never completes.
//
// Its clock runs from its creation and is set back only on arrival: the first walk is cut short
// and re-aimed once waitTime has passed; after that each walk runs to its end, the actor stands
// waitTime seconds in standAnimation and walks on. A level without points leaves the actor where
// it is, logged once.
class WalkAround : public BaseBehaviour {
  ENG_OBJECT(WalkAround, BaseBehaviour)

 public:
  // Seconds at each point; above 0.
  float waitTime = 2.0f;
  // The stand value at each point (ActorBehaviour::stands).
  float standAnimation = 0.0f;

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  void OnPathFinished(Actor& actor) override;
  // The next point's position (it becomes the current one); zero without points.
  eng::Vector3 GetPoint() override;
  bool IsFinalAction() override { return true; }
  bool IsValid() override { return ValidateTime(); }
  bool ValidateTime() const { return waitTime > 0; }
  int Index() const { return _index; }

  static void Reflect(eng::TypeBuilder<WalkAround>& t) {
    t.Field("waitTime", &WalkAround::waitTime)
        .Field("standAnimation", &WalkAround::standAnimation)
        .Rule("waitTime above 0", [](const WalkAround& w) { return w.ValidateTime(); });
  }

 private:
  float _progress = 0.0f;
  int _index = 0;
  bool _warned = false;
};
