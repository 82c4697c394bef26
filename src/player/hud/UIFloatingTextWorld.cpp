/*
 * Plays one pooled text by placing and scaling it, then running a rise and a fade that end
 * together, after which the object stays inactive until its pool shows it again.
 */
#include "player/hud/UIFloatingTextWorld.h"

#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "player/CinemaCameraController.h"
#include "player/hud/UIWorldAutoscale.h"
#include "tween/ColorTweens.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/RichText.h"

ENG_REGISTER(UIFloatingTextWorld)

namespace {
constexpr float kRise = 0.5f;
}  // namespace

void UIFloatingTextWorld::Awake() {
  _text = GetComponentInChildren<eng::RichText>(true);
}

void UIFloatingTextWorld::Display(const std::string& text, const eng::Color& color,
                                  const eng::Vector3& position, const eng::Quaternion& rotation,
                                  float time, float delay, eng::Ease ease) {
  eng::Transform* transform = GetTransform();
  eng::RichText* label = _text.Get();
  // An earlier rise left running would carry the new text along and deactivate it too soon.
  eng::Tweens::KillTarget(transform);
  if (label != nullptr) {
    eng::Tweens::KillTarget(label);
    label->SetText(text);
    label->SetColor(eng::Color(color.r, color.g, color.b, 1));
  }
  transform->SetPositionAndRotation(position, rotation);
  // An inactive text misses zoom events, so the scale is taken afresh here; without a camera,
  // refFov gives a scale of 1.
  if (auto* autoscale = GetComponent<UIWorldAutoscale>()) {
    const CinemaCameraController* cam = The::Camera.Get();
    autoscale->OnFOVChange(cam != nullptr ? cam->GetFirstPersonFov() : autoscale->refFov,
                           Cameras::FirstPerson);
  }
  eng::TransformTweens::MoveY(*transform, kRise, time)
      .SetRelative()
      .SetEase(ease)
      .SetDelay(delay)
      .OnComplete([this] { GetGameObject()->SetActive(false); });
  // With time 1 and delay 0.2 the fade runs from 0.7 to 1.2, where the rise ends.
  if (label != nullptr) eng::ColorTweens::Fade(*label, 0, time / 2).SetDelay(time / 2 + delay);
}
