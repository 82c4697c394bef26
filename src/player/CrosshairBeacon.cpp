/*
 * Builds one looping tween sequence on enable and kills it on disable.
 */
#include "player/CrosshairBeacon.h"

#include "engine/Transform.h"
#include "tween/ColorTweens.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(CrosshairBeacon)

void CrosshairBeacon::OnEnable() {
  eng::Transform& self = *GetTransform();
  sequence = eng::Tweens::NewSequence();
  if (eng::Image* ring = fadeable.Get()) {
    ring->SetColor(eng::Color(1, 1, 1, 0));
    sequence.Append(eng::ColorTweens::Fade(*ring, 0.5f, duration / 2))
        .Append(eng::ColorTweens::Fade(*ring, 0, duration / 2));
  }
  // Inserted at 0, the growth runs alongside the fades, not after them: by default 0.9 s in, 0.9 s
  // out and 2 s of rest make a 3.8 s loop.
  sequence.AppendInterval(delay).Insert(
      0, eng::TransformTweens::Scale(self, eng::Vector3(1.75f, 1.75f, 1), duration));
  sequence.SetLoops(-1, eng::LoopType::Restart).SetTarget(this);
}

void CrosshairBeacon::OnDisable() {
  // Killed first, so no running tween overwrites the values restored below.
  sequence.Kill();
  GetTransform()->SetLocalScale(eng::Vector3::one());
  if (eng::Image* ring = fadeable.Get()) ring->SetColor(eng::Color(1, 1, 1, 1));
}
