/*
 * Manages a renderer's material slots and works out its world box. Shared setters put the given
 * material straight into a slot, while GetMaterial and GetMaterials go through OwnCopy, which
 * swaps the slot's material for a private copy the first time.
 */
#include "anim/Renderer.h"

#include <algorithm>

#include "engine/Transform.h"

namespace eng {

// Grows the list with empty slots up to the index. The pointer is good only until the list next
// changes size.
AssetSlot<Material>* Renderer::SlotAt(size_t index) {
  if (materials_.size() <= index) materials_.resize(index + 1);
  return &materials_[index];
}

Material* Renderer::OwnCopy(size_t index) {
  Material* current = index < materials_.size() ? materials_[index].Get() : nullptr;
  if (current == nullptr) return nullptr;
  // A material already in the list is this renderer's own, so repeated calls return the same copy
  // instead of copying a copy.
  if (std::find(ownCopies_.begin(), ownCopies_.end(), current) != ownCopies_.end()) return current;
  Material* copy = Material::CreateCopy(*current, *this);
  ownCopies_.push_back(copy);
  materials_[index].Set(copy);
  return copy;
}

std::vector<Material*> Renderer::SharedMaterials() const {
  std::vector<Material*> out;
  for (const AssetSlot<Material>& slot : materials_)
    out.push_back(slot.Get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  materials_.clear();
  for (size_t i = 0; i < materials.size(); ++i)
    SlotAt(i)->Set(materials[i]);
}

Material* Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front().Get();
}

void Renderer::SetSharedMaterial(Material* material) {
  SlotAt(0)->Set(material);
}

Material* Renderer::GetMaterial() {
  return OwnCopy(0);
}

std::vector<Material*> Renderer::GetMaterials() {
  for (size_t i = 0; i < materials_.size(); ++i)
    OwnCopy(i);
  return SharedMaterials();
}

Bounds Renderer::GetBounds() const {
  return TransformBounds(GetTransform()->LocalToWorldMatrix(), GetLocalBounds());
}

Bounds Renderer::TransformBounds(const Matrix4x4& matrix, const Bounds& local) {
  const Vector3 lo = local.Min();
  const Vector3 hi = local.Max();
  // Starts from a transformed corner, not a default box, which would pull the origin into the
  // result.
  Bounds world(matrix.MultiplyPoint3x4(lo), Vector3());
  for (int corner = 1; corner < 8; ++corner) {
    // Each bit of the number picks low or high on one axis: corner 5 (binary 101) is hi.x, lo.y,
    // hi.z.
    const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                    (corner & 4) ? hi.z : lo.z};
    world.Encapsulate(matrix.MultiplyPoint3x4(p));
  }
  return world;
}

}  // namespace eng
