#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "tween/Sequence.h"
#include "ui/Image.h"

// A ring that pulses while it is shown: it fades in to half and out again over `duration` while
// growing to 1.75 times its size, rests for `delay`, and starts over.
class CrosshairBeacon : public eng::Behaviour {
  ENG_OBJECT(CrosshairBeacon, eng::Behaviour)

 public:
  eng::Ref<eng::Image> fadeable;
  float duration = 1.8f;
  float delay = 2;

  static void Reflect(eng::TypeBuilder<CrosshairBeacon>& t) {
    t.Field("fadeable", &CrosshairBeacon::fadeable)
        .Field("duration", &CrosshairBeacon::duration)
        .Field("delay", &CrosshairBeacon::delay);
  }

 protected:
  void OnEnable() override;
  // Back to full size and an opaque ring.
  void OnDisable() override;

 private:
  eng::Sequence sequence;
};
