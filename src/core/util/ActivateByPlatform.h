#pragma once

#include "engine/Behaviour.h"

// Shows its object only on Android (`android` set) or only elsewhere, decided when it starts.
class ActivateByPlatform : public eng::Behaviour {
  ENG_OBJECT(ActivateByPlatform, eng::Behaviour)

 public:
  bool android = false;

  static void Reflect(eng::TypeBuilder<ActivateByPlatform>& t) {
    t.Field("android", &ActivateByPlatform::android);
  }

 protected:
  void Start() override;
};
