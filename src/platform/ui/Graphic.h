#pragma once

#include "engine/Asset.h"
#include "engine/AssetSlot.h"
#include "engine/Behaviour.h"
#include "math/Color.h"

namespace eng {

// Something an interface element draws: its colour and material, and whether pointers hit it.
// Only enabled graphics with `raycastTarget` on an object with a RectTransform are hit, over that
// rectangle. The material is any asset (the renderer module's materials).
class Graphic : public Behaviour {
  ENG_OBJECT(Graphic, Behaviour)

 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  Asset* Material() const { return material_.Get(); }
  void SetMaterial(Asset* material) { material_.Set(material); }

  static void Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("material", &Graphic::material_);
  }

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  AssetSlot<Asset> material_;
};

}  // namespace eng
