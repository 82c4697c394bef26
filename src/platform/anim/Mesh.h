#pragma once

#include "engine/Asset.h"
#include "math/Bounds.h"

namespace eng {

// A mesh loaded from content, as the box it fills and its size in vertices:
//   {"type": "Mesh", "center": [0, 0.5, 0], "size": [1, 1, 1], "vertexCount": 24}
// No geometry is kept.
class Mesh : public Asset {
  ENG_OBJECT(Mesh, Asset)

 public:
  // The box around the vertices, in the mesh's own space.
  Bounds GetBounds() const { return Bounds(center_, size_); }
  int VertexCount() const { return vertexCount_; }

  static void Reflect(TypeBuilder<Mesh>& t) {
    t.Field("center", &Mesh::center_)
        .Field("size", &Mesh::size_)
        .Field("vertexCount", &Mesh::vertexCount_);
  }

 private:
  Mesh() = default;

  Vector3 center_;
  Vector3 size_;
  int vertexCount_ = 0;
};

}  // namespace eng
