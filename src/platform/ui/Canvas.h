#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Ray.h"
#include "math/Vector2.h"
#include "ui/ICanvasCamera.h"

namespace eng {

// Stored as integers in content.
enum class CanvasMode {
  // Drawn over everything; canvas units are screen pixels divided by the scale factor, the
  // canvas plane is z = 0 of world space with its bottom-left corner at the origin.
  Overlay = 0,
  // Placed plane-distance in front of its camera, filling its view; Overlay without a camera.
  Camera = 1,
  // Placed by its Transform like any object; hit-tested through its camera, never without one.
  World = 2,
};

enum class CanvasScaling {
  ConstantPixelSize = 0,
  // The scale factor follows the screen against a reference resolution: the width's and the
  // height's ratios are blended on a logarithmic scale by `matchWidthOrHeight` (0 width, 1 height).
  ScaleWithScreenSize = 1,
};

// The root of a tree of interface elements. A root canvas (no canvas above it) in Overlay or
// Camera mode owns its object's placement and rectangle: the engine keeps them fitted to the
// screen each frame, before input and after the late-frame cameras. A nested canvas only groups
// and, with `overrideSorting`, draws its subtree at its own sorting order. A disabled canvas hides
// its subtree from hit tests. A canvas needs a RectTransform on its object and adds one if missing.
//
// Drawing order, which the hit tests follow (topmost first): Overlay canvases above all others;
// then by camera draw depth; then by sorting order; then the canvas enabled later; within a
// canvas, later in the hierarchy (later siblings, children after parents) on top.
class Canvas : public Behaviour {
  ENG_OBJECT(Canvas, Behaviour)

 public:
  // Order of the engine system that fits canvases: the input system runs after it, the camera
  // system before it.
  static constexpr int kSystemOrder = 100;

  CanvasMode Mode() const { return mode_; }
  void SetMode(CanvasMode mode) { mode_ = mode; }
  // The camera of Camera and World modes (null for none).
  ICanvasCamera* Camera() const { return camera_.Get(); }
  void SetCamera(ICanvasCamera* camera) { camera_.Reset(camera); }
  // The camera in use: set, enabled and active, in Camera or World mode; otherwise null.
  ICanvasCamera* ActiveCamera() const;
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }

  CanvasScaling Scaling() const { return scaling_; }
  void SetScaling(CanvasScaling scaling) { scaling_ = scaling; }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution) { referenceResolution_ = resolution; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match; }
  void SetConstantScaleFactor(float factor) { constantScale_ = factor; }
  // Screen pixels per canvas unit.
  float ScaleFactor() const;

  bool IsRootCanvas() const;
  // The outermost canvas above this one (itself when it is a root).
  Canvas* RootCanvas() const;

  // The ray that hit tests follow from a screen point. `bothWays`: the ray is a whole line
  // (Overlay, where depth does not matter). False when the canvas cannot be hit-tested (World
  // mode without an active camera).
  bool ScreenRay(const Vector2& screenPoint, Ray& ray, bool& bothWays) const;

  // Fits a root Overlay or Camera canvas to the screen now (the engine does it every frame).
  void Refresh();

  // Enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& EnabledCanvases() { return enabled_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Canvas>& t);
  static void Reset();

 private:
  CanvasMode mode_ = CanvasMode::Overlay;
  Ref<ICanvasCamera> camera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  CanvasScaling scaling_ = CanvasScaling::ConstantPixelSize;
  float constantScale_ = 1;
  Vector2 referenceResolution_{1125, 2436};
  float match_ = 0;

  static inline std::vector<Canvas*> enabled_;
};

}  // namespace eng
