#pragma once

#include "anim/Renderer.h"

namespace eng {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
  ENG_OBJECT(MeshRenderer, Renderer)

 public:
  MeshRenderer() = default;

  // The filter's mesh box; a point at the origin without a filter or mesh.
  Bounds GetLocalBounds() const override;
};

}  // namespace eng
