/*
 * Turns a mesh into a Bullet collision shape: the convex hull of its vertices, or a static-style
 * triangle mesh with a bounding volume tree. The setters store the data and call GeometryChanged;
 * the shape is built in CreateShape, which PhysicsWorld::SyncCollider calls when the scale or
 * GeometryVersion differs from what it last saw. The scale is baked into every vertex, so a new
 * scale needs a new shape. Input without usable geometry gives a btEmptyShape rather than null.
 */
#include "physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/Log.h"
#include "physics/BulletMath.h"

namespace eng {

ENG_REGISTER(MeshCollider)

namespace {

// Bullet adds a hull's margin outside it; a small one keeps rays and contacts close to the
// surface.
constexpr btScalar kHullMargin = 0.005f;

// The triangle data lives as long as the shape that reads it.
struct OwnedTriangles {
  std::unique_ptr<btTriangleMesh> mesh;
};

// OwnedTriangles must stay the first base: it is built before the Bullet base reads mesh.get(),
// and destroyed after it.
class TriangleMeshShape : private OwnedTriangles, public btBvhTriangleMeshShape {
 public:
  explicit TriangleMeshShape(std::unique_ptr<btTriangleMesh> triangles)
      : OwnedTriangles{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

bool IndexOk(int index, size_t count) {
  return index >= 0 && static_cast<size_t>(index) < count;
}

}  // namespace

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  GeometryChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  GeometryChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
  if (convex_) {
    if (vertices_.empty()) return std::make_unique<btEmptyShape>();
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : vertices_)
      hull->addPoint(ToBullet(Vector3::Scale(v, scale)), false);
    // The margin comes before the box is worked out, since the box includes it; the points above
    // were added with false to put that work off until the end.
    hull->setMargin(kHullMargin);
    hull->recalcLocalAabb();
    return hull;
  }
  // A mirroring scale turns the triangles over; swapping two corners keeps their front.
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  auto mesh = std::make_unique<btTriangleMesh>();
  size_t skipped = 0;
  // One or two indices left over at the end are never read: with 7 indices the loop stops after i
  // = 3.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i];
    // With scale (-1, 1, 1) the product is -1 and corners 0, 1, 2 go in as 0, 2, 1; two negative
    // axes cancel out and keep the order.
    const int b = mirrored ? triangles_[i + 2] : triangles_[i + 1];
    const int c = mirrored ? triangles_[i + 1] : triangles_[i + 2];
    if (!IndexOk(a, vertices_.size()) || !IndexOk(b, vertices_.size()) ||
        !IndexOk(c, vertices_.size())) {
      ++skipped;
      continue;
    }
    mesh->addTriangle(ToBullet(Vector3::Scale(vertices_[static_cast<size_t>(a)], scale)),
                      ToBullet(Vector3::Scale(vertices_[static_cast<size_t>(b)], scale)),
                      ToBullet(Vector3::Scale(vertices_[static_cast<size_t>(c)], scale)));
  }
  if (skipped > 0) {
    Log::Error("MeshCollider on \"{}\": left out {} triangles naming a missing vertex", Name(),
               skipped);
  }
  if (triangles_.size() % 3 != 0) {
    Log::Error("MeshCollider on \"{}\": {} indices do not make whole triangles", Name(),
               triangles_.size());
  }
  if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
  return std::make_unique<TriangleMeshShape>(std::move(mesh));
}

}  // namespace eng
