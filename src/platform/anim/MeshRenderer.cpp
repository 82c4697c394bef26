/*
 * Registers the renderer and takes its local box from the mesh of the sibling filter, looked up on
 * every call.
 */
#include "anim/MeshRenderer.h"

#include "anim/MeshFilter.h"
#include "engine/GameObject.h"

ENG_REGISTER(eng::MeshRenderer);

namespace eng {

Bounds MeshRenderer::GetLocalBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
  return mesh != nullptr ? mesh->GetBounds() : Bounds();
}

}  // namespace eng
