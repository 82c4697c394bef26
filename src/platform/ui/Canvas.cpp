/*
 * Keeps root canvases fitted to the screen or to a camera's view. CanvasSystem refreshes the
 * enabled canvases twice a frame, and Refresh derives size, scale, rotation and position from the
 * screen size, ScaleFactor and ActiveCamera. Nested canvases are left to follow their root, and
 * ScreenRay likewise answers from the root's mode and camera. World canvases keep the placement
 * they were given.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "math/Quaternion.h"
#include "ui/RectTransform.h"

namespace eng {
namespace {

const bool kCanvasReset = (ResetRegistry::Add(&Canvas::Reset), true);

// Refits the root canvases before input reads them and after the late-frame cameras moved.
class CanvasSystem : public EngineSystem {
 public:
  int Order() const override { return Canvas::kSystemOrder; }
  void OnInput() override { RefreshAll(); }
  void OnLateUpdate() override { RefreshAll(); }

 private:
  static void RefreshAll() {
    for (Canvas* c : Canvas::EnabledCanvases())
      c->Refresh();
  }
};

CanvasSystem system;
const bool kSystem = (Engine::AddSystem(&system), true);

// The tolerance grows with the size of `a`, since float error does: about 0.000001 near zero, but
// 0.001 at a length of 1000.
bool Near(const Vector3& a, const Vector3& b) {
  return Vector3::Approximately(a, b, 1e-6f * (1 + a.Magnitude()));
}

}  // namespace

ENG_REGISTER(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("mode", &Canvas::mode_)
      .Field("camera", &Canvas::camera_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("scaling", &Canvas::scaling_)
      .Field("scaleFactor", &Canvas::constantScale_)
      .Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("matchWidthOrHeight", &Canvas::match_);
}

void Canvas::Reset() {
  enabled_.clear();
}

void Canvas::Awake() {
  // Refresh gives up without a RectTransform, so one is added here first.
  if (GetComponent<RectTransform>() == nullptr) GetGameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  enabled_.push_back(this);
  // Fits the canvas at once, so its layout is right before the system's next pass.
  Refresh();
}

void Canvas::OnDisable() {
  std::erase(enabled_, this);
}

// Null also covers a camera that is gone, disabled or inactive; Refresh then lays the canvas out
// in screen pixels, as for Overlay.
ICanvasCamera* Canvas::ActiveCamera() const {
  if (mode_ == CanvasMode::Overlay) return nullptr;
  ICanvasCamera* camera = camera_.Get();
  if (camera == nullptr) return nullptr;
  const Component* c = camera->CameraComponent();
  return c != nullptr && c->IsActiveAndEnabled() ? camera : nullptr;
}

float Canvas::ScaleFactor() const {
  // A reference side of zero or less would break the division and logarithm below, so it falls
  // back to the constant scale.
  if (scaling_ == CanvasScaling::ConstantPixelSize || referenceResolution_.x <= 0 ||
      referenceResolution_.y <= 0) {
    return constantScale_ > 0 ? constantScale_ : 1.0f;
  }
  const float w = std::log2(static_cast<float>(Screen::Width()) / referenceResolution_.x);
  const float h = std::log2(static_cast<float>(Screen::Height()) / referenceResolution_.y);
  const float match = std::clamp(match_, 0.0f, 1.0f);
  // Blending logarithms makes doubling and halving cancel out: 1600x450 against a reference of
  // 800x900 gives w = 1 and h = -1, so match 0.5 yields scale 1, where averaging 2 and 0.5 would
  // give 1.25.
  return std::exp2(w + (h - w) * match);
}

bool Canvas::IsRootCanvas() const {
  const Transform* parent = GetTransform()->Parent();
  return parent == nullptr ||
         parent->GetGameObject()->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const Transform* t = GetTransform()->Parent(); t != nullptr; t = t->Parent()) {
    // No early exit: each canvas found replaces the last, so the topmost one wins.
    if (auto* c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
  }
  return root;
}

bool Canvas::ScreenRay(const Vector2& screenPoint, Ray& ray, bool& bothWays) const {
  const Canvas* root = RootCanvas();
  if (ICanvasCamera* camera = root->ActiveCamera()) {
    ray = camera->ScreenPointToRay(screenPoint);
    bothWays = false;
    return true;
  }
  // Tested after the camera, so a World canvas that has one still gets a ray; on false, `ray` and
  // `bothWays` stay untouched.
  if (root->mode_ == CanvasMode::World) return false;
  ray = Ray(Vector3(screenPoint.x, screenPoint.y, 0), Vector3::forward());
  bothWays = true;
  return true;
}

void Canvas::Refresh() {
  if (mode_ == CanvasMode::World || !IsRootCanvas()) return;
  auto* rect = GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  const float scale = ScaleFactor();
  // In canvas units: a 1920x1080 screen at scale 2 gives 960x540.
  const Vector2 size(width / scale, height / scale);
  // The pivot's offset from the centre, needed because the transform's position is that of the
  // pivot. With pivot (0, 0) and size 960x540 it is (-480, -270), which at scale 2 puts an overlay
  // canvas at pixel (0, 0).
  const Vector2 fromCentre = Vector2::Scale(rect->Pivot() - Vector2(0.5f, 0.5f), size);

  Vector3 position;
  Quaternion rotation;
  float worldPerUnit = scale;
  if (ICanvasCamera* camera = ActiveCamera()) {
    // The canvas fills the camera's view at plane distance: measure the view there.
    const Vector3 centre =
        camera->ScreenToWorldPoint(Vector3(width / 2, height / 2, planeDistance_));
    const Vector3 top = camera->ScreenToWorldPoint(Vector3(width / 2, height, planeDistance_));
    // Centre to top is half the view's height, so it is divided by half the canvas height: 5 world
    // units over 270 canvas units give about 0.0185.
    worldPerUnit = Vector3::Distance(centre, top) / (size.y / 2);
    rotation = camera->CameraComponent()->GetTransform()->Rotation();
    position = centre + rotation * (Vector3(fromCentre.x, fromCentre.y, 0) * worldPerUnit);
  } else {
    position = Vector3(width / 2 + fromCentre.x * scale, height / 2 + fromCentre.y * scale, 0);
  }

  // This and the checks below skip writes that would change nothing, as Refresh runs repeatedly on
  // a canvas that rarely moves.
  if (!Vector2::Approximately(rect->Size(), size, 1e-4f)) rect->SetSize(size);
  Transform* t = GetTransform();
  const Transform* parent = t->Parent();
  const Vector3 parentScale = parent == nullptr ? Vector3::one() : parent->LossyScale();
  // Dividing by the parent's scale makes the world scale come out as `worldPerUnit`: 2 under a
  // parent scaled by 4 needs a local 0.5.
  const Vector3 localScale(worldPerUnit / parentScale.x, worldPerUnit / parentScale.y,
                           worldPerUnit / parentScale.z);
  if (!Near(t->LocalScale(), localScale)) t->SetLocalScale(localScale);
  if (!Quaternion::Approximately(t->Rotation(), rotation)) t->SetRotation(rotation);
  if (!Near(t->Position(), position)) t->SetPosition(position);
}

}  // namespace eng
