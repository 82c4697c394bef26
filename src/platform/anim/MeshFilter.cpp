/*
 * Registers the component and stores its mesh by content path.
 */
#include "anim/MeshFilter.h"

ENG_REGISTER(eng::MeshFilter);

namespace eng {

void MeshFilter::SetSharedMesh(Mesh* mesh) {
  mesh_ = mesh != nullptr ? AssetRef<Mesh>(mesh->Path()) : AssetRef<Mesh>();
}

}  // namespace eng
