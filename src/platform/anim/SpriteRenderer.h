#pragma once

#include "anim/Renderer.h"
#include "engine/AssetSlot.h"
#include "engine/Sprite.h"
#include "math/Color.h"

namespace eng {

// A sprite in the world (bullet holes, world icons), tinted by its colour.
class SpriteRenderer : public Renderer {
  ENG_OBJECT(SpriteRenderer, Renderer)

 public:
  // World units per sprite pixel.
  static constexpr float kPixelsPerUnit = 100;

  SpriteRenderer() = default;

  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_.Set(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The sprite's rectangle in the object's x/y plane, centred; a point without a sprite.
  Bounds GetLocalBounds() const override;

  static void Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
  }

 private:
  AssetSlot<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace eng
