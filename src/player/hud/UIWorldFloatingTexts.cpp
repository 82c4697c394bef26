/*
 * Queues the texts by the order of the pool's children, with no list beside it. ShowText takes the
 * first child, restarts it and moves it to the end. A pool created without children gets a
 * warning, and while it is empty ShowText does nothing.
 */
#include "player/hud/UIWorldFloatingTexts.h"

#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "player/hud/UIFloatingTextWorld.h"

ENG_REGISTER(UIWorldFloatingTexts)

void UIWorldFloatingTexts::Awake() {
  eng::Transform* pool = GetTransform();
  if (pool->ChildCount() == 0) {
    eng::Log::Warning("Floating text pool \"{}\" has no text template", Name());
    return;
  }
  eng::GameObject* original = pool->GetChild(0)->GetGameObject();
  for (int i = 0; i < maxTexts; ++i)
    eng::Instantiate(original, pool);
}

void UIWorldFloatingTexts::Start() {
  _cam = eng::Camera::Main();
}

void UIWorldFloatingTexts::ShowText(const std::string& text, const eng::Vector3& position,
                                    const eng::Color& color, float time, float delay,
                                    eng::Ease easing) {
  eng::Transform* pool = GetTransform();
  if (pool->ChildCount() == 0) return;
  // A text shown before this pool's first frame, or after the main camera was replaced.
  if (!_cam) _cam = eng::Camera::Main();
  const eng::Camera* cam = _cam.Get();
  const eng::Quaternion rotation =
      cam != nullptr ? cam->GetTransform()->Rotation() : eng::Quaternion::identity();
  eng::Transform* next = pool->GetChild(0);
  // A finished rise leaves its object inactive, so a reused text has to be switched on.
  next->GetGameObject()->SetActive(true);
  if (auto* floating = next->GetGameObject()->GetComponent<UIFloatingTextWorld>())
    floating->Display(text, color, position, rotation, time, delay, easing);
  // From A B C D, showing A leaves B C D A, so B is next.
  next->SetAsLastSibling();
}
