#pragma once

#include "engine/Behaviour.h"

namespace eng {

// Stored as integers in content.
enum class LayoutAxis { Vertical = 0, Horizontal = 1 };

// Lines up the active children that have a rectangle, in sibling order: top down for a vertical
// group, left to right for a horizontal one, `spacing` apart and `padding` in from every edge.
// Each child keeps its own extent along the axis (its height, or its width) and spans the group
// across it. The children are placed when the group is enabled and after every frame's updates,
// so what was made, hidden or destroyed during a frame has its place before the next input.
class LayoutGroup : public Behaviour {
  ENG_OBJECT(LayoutGroup, Behaviour)

 public:
  LayoutAxis Axis() const { return axis_; }
  void SetAxis(LayoutAxis axis) { axis_ = axis; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  float Padding() const { return padding_; }
  void SetPadding(float padding) { padding_ = padding; }

  // Places the children now.
  void Arrange();

  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }

  static void Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("axis", &LayoutGroup::axis_)
        .Field("spacing", &LayoutGroup::spacing_)
        .Field("padding", &LayoutGroup::padding_);
  }

 private:
  LayoutAxis axis_ = LayoutAxis::Vertical;
  float spacing_ = 0;
  float padding_ = 0;
};

}  // namespace eng
