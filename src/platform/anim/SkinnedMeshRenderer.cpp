/*
 * Registers the renderer and answers its local box from the mesh it references itself, which is
 * stored by content path.
 */
#include "anim/SkinnedMeshRenderer.h"

ENG_REGISTER(eng::SkinnedMeshRenderer);

namespace eng {

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
  mesh_ = mesh != nullptr ? AssetRef<Mesh>(mesh->Path()) : AssetRef<Mesh>();
}

Bounds SkinnedMeshRenderer::GetLocalBounds() const {
  const Mesh* mesh = SharedMesh();
  return mesh != nullptr ? mesh->GetBounds() : Bounds();
}

}  // namespace eng
