#pragma once

#include "engine/Asset.h"

namespace eng {

// A picture loaded from content: {"type": "Texture", "width": 512, "height": 512}. No pixels are
// kept; materials and skins refer to textures by path.
class Texture : public Asset {
  ENG_OBJECT(Texture, Asset)

 public:
  int Width() const { return width_; }
  int Height() const { return height_; }

  static void Reflect(TypeBuilder<Texture>& t) {
    t.Field("width", &Texture::width_).Field("height", &Texture::height_);
  }

 private:
  Texture() = default;

  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng
