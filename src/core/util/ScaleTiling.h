#pragma once

#include "anim/MaterialPropertyBlock.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace eng {
class Renderer;
class Transform;
}  // namespace eng

// Makes a texture tile with the object's scale: the first renderer on the object or below it gets
// "_MainTex_ST" = (scale x, scale z), or (1, scale x) with scaleY, on its first frame and, with
// alwaysUpdate, every frame.
class ScaleTiling : public eng::Behaviour {
  ENG_OBJECT(ScaleTiling, eng::Behaviour)

 public:
  bool alwaysUpdate = false;
  // The local scale, else the world scale.
  bool useLocalScale = true;
  bool scaleY = false;

  static void Reflect(eng::TypeBuilder<ScaleTiling>& t) {
    t.Field("alwaysUpdate", &ScaleTiling::alwaysUpdate)
        .Field("useLocalScale", &ScaleTiling::useLocalScale)
        .Field("scaleY", &ScaleTiling::scaleY);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();

  eng::Ref<eng::Renderer> _renderer;
  eng::Ref<eng::Transform> _transform;
  eng::MaterialPropertyBlock _block;
};
