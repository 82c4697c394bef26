#pragma once

#include <vector>

#include "anim/Renderer.h"
#include "math/Color.h"
#include "math/Vector3.h"

namespace eng {

// A line through a list of points (laser beams and sights). Points are world positions when
// `useWorldSpace` is on (the default), else in the object's own space.
class LineRenderer : public Renderer {
  ENG_OBJECT(LineRenderer, Renderer)

 public:
  LineRenderer() = default;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; negative counts as 0.
  void SetPositionCount(int count);
  // An index outside 0..PositionCount()-1 is refused with an error; the read gives the origin.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
  const std::vector<Vector3>& Positions() const { return positions_; }

  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  Color StartColor() const { return startColor_; }
  Color EndColor() const { return endColor_; }
  void SetColors(const Color& start, const Color& end);

  // The box around the points, in the object's own space.
  Bounds GetLocalBounds() const override;

  static void Reflect(TypeBuilder<LineRenderer>& t);

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1;
  float endWidth_ = 1;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
};

}  // namespace eng
