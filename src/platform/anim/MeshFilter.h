#pragma once

#include "anim/Mesh.h"
#include "engine/AssetRef.h"
#include "engine/Component.h"

namespace eng {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
  ENG_OBJECT(MeshFilter, Component)

 public:
  MeshFilter() = default;

  // Null when none is set or it cannot be loaded.
  Mesh* SharedMesh() const { return mesh_.Get(); }
  void SetSharedMesh(Mesh* mesh);

  static void Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh_); }

 private:
  AssetRef<Mesh> mesh_;
};

}  // namespace eng
