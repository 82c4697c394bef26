/*
 * Registers the renderer and sizes its flat box from the sprite.
 */
#include "anim/SpriteRenderer.h"

ENG_REGISTER(eng::SpriteRenderer);

namespace eng {

Bounds SpriteRenderer::GetLocalBounds() const {
  const Sprite* sprite = GetSprite();
  if (sprite == nullptr) return Bounds();
  // A 200 by 50 pixel sprite covers 2 by 0.5 units.
  const Vector2 size = sprite->Size() / kPixelsPerUnit;
  return Bounds(Vector3(), Vector3{size.x, size.y, 0});
}

}  // namespace eng
