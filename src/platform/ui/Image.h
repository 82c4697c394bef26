#pragma once

#include "engine/Sprite.h"
#include "ui/Graphic.h"

namespace eng {

// A picture on the interface: a sprite, tinted by the colour, shown up to its fill amount.
class Image : public Graphic {
  ENG_OBJECT(Image, Graphic)

 public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_.Set(sprite); }
  // The shown fraction, 0..1 (set values are clamped).
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  static void Reflect(TypeBuilder<Image>& t);

 private:
  AssetSlot<Sprite> sprite_;
  float fillAmount_ = 1;
};

}  // namespace eng
