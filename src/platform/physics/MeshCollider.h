#pragma once

#include <vector>

#include "physics/Collider.h"

namespace eng {

// A collider made from a mesh: `vertices` in the object's own space and `triangles`, three vertex
// indices per triangle, clockwise as seen from the front (rays and casts see the front faces of a
// triangle mesh only). A convex collider is the convex hull of the vertices and may be part of a
// moving body; a triangle mesh may move only with a kinematic body. Triangles with an index out of
// range are left out (logged).
class MeshCollider : public Collider {
  ENG_OBJECT(MeshCollider, Collider)

 public:
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  bool IsConcave() const override { return !convex_; }

  static void Reflect(TypeBuilder<MeshCollider>& t) {
    t.Field("convex", &MeshCollider::convex_)
        .Field("vertices", &MeshCollider::vertices_)
        .Field("triangles", &MeshCollider::triangles_);
  }

 private:
  bool convex_ = false;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace eng
