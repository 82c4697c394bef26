/*
 * Writes the object's scale into its renderer's tiling through a property block. Start looks up
 * both references before the first Apply, which Update may then repeat.
 */
#include "core/util/ScaleTiling.h"

#include "anim/Renderer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Vector4.h"

ENG_REGISTER(ScaleTiling)

using namespace eng;

namespace {
constexpr const char* kMainTexST = "_MainTex_ST";
}

void ScaleTiling::Start() {
  _renderer = GetComponentInChildren<Renderer>();
  _transform = GetTransform();
  Apply();
}

void ScaleTiling::Update() {
  if (alwaysUpdate) Apply();
}

void ScaleTiling::Apply() {
  Renderer* renderer = _renderer.Get();
  const Transform* transform = _transform.Get();
  if (renderer == nullptr || transform == nullptr) return;
  const Vector3 s = useLocalScale ? transform->LocalScale() : transform->LossyScale();
  // Scale (2, 3, 4) tiles as (2, 4), or (1, 2) with scaleY; the offset stays zero.
  const Vector4 tiling = scaleY ? Vector4(1, s.x, 0, 0) : Vector4(s.x, s.z, 0, 0);
  _block.SetVector(kMainTexST, tiling);
  renderer->SetPropertyBlock(_block);
}
