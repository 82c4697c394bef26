#include "player/UICrosshair.h"

#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UICrosshair)

eng::Vector2 UICrosshair::GetScreenPos() const {
  const eng::Transform* center = crossHairCenter.Get();
  if (center == nullptr)
    return {static_cast<float>(eng::Screen::Width()) * 0.5f,
            static_cast<float>(eng::Screen::Height()) * 0.5f};
  const eng::Vector3 p = center->Position();
  const auto* rect = center->GetGameObject()->GetComponent<eng::RectTransform>();
  const eng::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
  const eng::ICanvasCamera* view = canvas != nullptr ? canvas->ActiveCamera() : nullptr;
  const auto* camera =
      view != nullptr ? dynamic_cast<const eng::Camera*>(view->CameraComponent()) : nullptr;
  if (canvas != nullptr && canvas->Mode() != eng::CanvasMode::Overlay && camera != nullptr) {
    const eng::Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  return {p.x, p.y};
}
