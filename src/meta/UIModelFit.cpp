/*
 * Puts a gun model into a screen slot and scales it to a size limit. PlaceGun builds the instance,
 * and Resize then measures its meshes, scales the given parent and shifts the model itself. Scale
 * and offset thus sit on different transforms, so the offset is in unscaled model units.
 */
#include "meta/UIModelFit.h"

#include <algorithm>

#include "anim/MeshFilter.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/util/TransformExtensions.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Bounds.h"
#include "player/LaserPointer.h"

void UIModelFit::Resize(eng::GameObject* model, eng::Transform* scaleParent, float z,
                        float maxScale, float maxSizeX, float maxSizeY) {
  if (model == nullptr) return;
  eng::Bounds bounds;
  for (const eng::MeshFilter* filter : model->GetComponentsInChildren<eng::MeshFilter>()) {
    const eng::Mesh* mesh = filter->SharedMesh();
    if (mesh == nullptr) continue;
    eng::Bounds meshBounds = mesh->GetBounds();
    meshBounds.center += filter->GetTransform()->LocalPosition();
    bounds.Encapsulate(meshBounds);
  }
  // A flat side cannot be fitted; only the sides with a size limit the scale.
  float fit = -1;
  // With limits 0.175 by 0.125 and extents 0.35 by 0.1, the ratios are 0.5 and 1.25. The smaller
  // one wins, so a maxScale of 3250 gives a scale of 1625.
  if (bounds.extents.x > 0) fit = maxSizeX / bounds.extents.x;
  if (bounds.extents.y > 0) {
    const float fitY = maxSizeY / bounds.extents.y;
    fit = fit < 0 ? fitY : std::min(fit, fitY);
  }
  // A fit still at -1 means that neither axis had a size.
  if (scaleParent != nullptr && fit >= 0)
    scaleParent->SetLocalScale(eng::Vector3::one() * (maxScale * fit));
  // Moving by the negated centre brings the bounds' middle to the parent's origin; the depth is
  // then replaced by the caller's.
  eng::Vector3 position = bounds.center * -1.0f;
  position.z = z;
  model->GetTransform()->SetLocalPosition(position);
  // A gun on a screen aims at nothing: its sight would draw from the menu into the world.
  if (LaserPointer* pointer = model->GetComponentInChildren<LaserPointer>(true))
    pointer->SetEnabled(false);
}

eng::GameObject* UIModelFit::PlaceGun(Gun::Type type, eng::Transform* spot) {
  if (spot == nullptr) return nullptr;
  TransformExtensions::DestroyAllChildrenImmediate(spot);
  const GameResources* resources = The::Resources.Get();
  if (resources == nullptr) return nullptr;
  eng::GameObject* model = Utilities::CreateObject(resources->GetGun(type), spot, false, "UI");
  if (model == nullptr) return nullptr;
  if (Gun* gun = model->GetComponent<Gun>()) gun->InitColliders();
  return model;
}
