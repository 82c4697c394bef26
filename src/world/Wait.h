#pragma once

#include "world/BaseBehaviour.h"

// Stands in a pose for a while.
class Wait : public BaseBehaviour {
  ENG_OBJECT(Wait, BaseBehaviour)

 public:
  // The stand value while waiting (ActorBehaviour::stands).
  float animation = 0.0f;
  float time = 2.0f;

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  bool IsCompleted() override { return time <= _progress; }

  static void Reflect(eng::TypeBuilder<Wait>& t) {
    t.Field("animation", &Wait::animation).Field("time", &Wait::time);
  }

 private:
  float _progress = 0.0f;
};
