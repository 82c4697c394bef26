#pragma once

#include "engine/Asset.h"
#include "math/Vector2.h"

namespace eng {

// A picture for images and sprite renderers: {"type": "Sprite", "size": [256, 128]}. Nothing is
// drawn headless; the record is what code and tests read.
class Sprite : public Asset {
  ENG_OBJECT(Sprite, Asset)

 public:
  // Pixels.
  Vector2 Size() const { return size_; }

  static void Reflect(TypeBuilder<Sprite>& t) { t.Field("size", &Sprite::size_); }

 private:
  Vector2 size_{100, 100};
};

}  // namespace eng
