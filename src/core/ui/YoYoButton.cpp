/*
 * Runs an endless yoyo scale tween between the rest scale and a far scale, with enabling and
 * disabling driving Play and Stop.
 */
#include "core/ui/YoYoButton.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tween/TransformTweens.h"

ENG_REGISTER(YoYoButton)

using namespace eng;

void YoYoButton::Awake() {
  if (ease == Ease::Default) ease = kDefaultEase;
  initialScale = GetTransform()->LocalScale();
}

void YoYoButton::OnEnable() {
  initialScale = GetTransform()->LocalScale();
  if (playOnEnable) Play();
}

void YoYoButton::OnDisable() {
  Stop();
}

void YoYoButton::Play() {
  if (playing || !GetGameObject()->ActiveInHierarchy()) return;
  // Puts the rest scale back as the pulse's starting point; it clears `playing`, so the flag is
  // set afterwards.
  Stop();
  playing = true;
  pulse_ = TransformTweens::Scale(*GetTransform(), Vector3(amount, amount, amount), time)
               .SetRelative(relative)
               .SetLoops(-1, LoopType::Yoyo)
               .SetDelay(delay)
               .SetEase(ease)
               .SetUnscaled(timeIndependant);
}

void YoYoButton::Stop() {
  playing = false;
  pulse_.Kill(true);
  pulse_ = Tween();
  // Written after the kill, so it overrides whatever scale the tween left.
  GetTransform()->SetLocalScale(initialScale);
}

void YoYoButton::SetInitialScaleAndPlay(const Vector3& scale) {
  initialScale = scale;
  Play();
}
