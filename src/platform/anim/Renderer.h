#pragma once

#include <vector>

#include "anim/Material.h"
#include "anim/MaterialPropertyBlock.h"
#include "engine/AssetSlot.h"
#include "engine/Behaviour.h"
#include "math/Bounds.h"
#include "math/Matrix4x4.h"

namespace eng {

// Stored in content as these values.
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Base of everything that would draw: whether it shows, with which materials, how it takes part
// in shadows, per-renderer property overrides, and the world box it covers. Nothing draws; these
// are records a test or a later renderer reads. In content: "materials" (paths),
// "shadowCastingMode", "receiveShadows", and "enabled".
class Renderer : public Behaviour {
  ENG_OBJECT(Renderer, Behaviour)

 public:
  // The materials in slot order; a slot whose material cannot be loaded reads null.
  std::vector<Material*> SharedMaterials() const;
  void SetSharedMaterials(const std::vector<Material*>& materials);
  // The first slot, or null without slots. Setting it keeps the other slots.
  Material* SharedMaterial() const;
  void SetSharedMaterial(Material* material);
  // This renderer's own copy of its first material, made on the first call and kept in the slot
  // from then on (SharedMaterial returns it too). Null without a first material.
  Material* GetMaterial();
  // Own copies of every slot, made as GetMaterial does.
  std::vector<Material*> GetMaterials();

  ShadowCastingMode GetShadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

  // Per-renderer overrides: stored as a copy; reading fills `block` with that copy (empty when
  // none was set).
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
  bool HasPropertyBlock() const { return !propertyBlock_.IsEmpty(); }

  // The world-space box around what it draws.
  Bounds GetBounds() const;
  // The same box in the object's own space.
  virtual Bounds GetLocalBounds() const = 0;

  static void Reflect(TypeBuilder<Renderer>& t) {
    t.Field("materials", &Renderer::materials_)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode_)
        .Field("receiveShadows", &Renderer::receiveShadows_);
  }

  // The world box around `local` carried by `matrix`.
  static Bounds TransformBounds(const Matrix4x4& matrix, const Bounds& local);

 protected:
  Renderer() = default;

 private:
  AssetSlot<Material>* SlotAt(size_t index);
  Material* OwnCopy(size_t index);

  std::vector<AssetSlot<Material>> materials_;
  // Copies this renderer made for itself (GetMaterial), so it makes each only once.
  std::vector<Material*> ownCopies_;
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  MaterialPropertyBlock propertyBlock_;
};

}  // namespace eng
