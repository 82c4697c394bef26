#pragma once

#include "anim/Mesh.h"
#include "anim/Renderer.h"
#include "engine/AssetRef.h"

namespace eng {

// Draws a mesh bent by bones (the character's head, body and legs). Its mesh is its own, not a
// filter's: {"type": "SkinnedMeshRenderer", "mesh": "Characters/Body_Banker"}.
class SkinnedMeshRenderer : public Renderer {
  ENG_OBJECT(SkinnedMeshRenderer, Renderer)

 public:
  SkinnedMeshRenderer() = default;

  Mesh* SharedMesh() const { return mesh_.Get(); }
  void SetSharedMesh(Mesh* mesh);

  // The mesh's box; a point at the origin without one.
  Bounds GetLocalBounds() const override;

  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Field("mesh", &SkinnedMeshRenderer::mesh_);
  }

 private:
  AssetRef<Mesh> mesh_;
};

}  // namespace eng
