/*
 * Publishes this canvas and its two text pools through The while it lives.
 */
#include "player/hud/WorldCanvas.h"

#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "player/hud/UIWorldFloatingTexts.h"

ENG_REGISTER(WorldCanvas)

namespace {

UIWorldFloatingTexts* PoolAt(const eng::Transform& canvas, const char* name) {
  const eng::Transform* child = canvas.Find(name);
  UIWorldFloatingTexts* pool =
      child != nullptr ? child->GetGameObject()->GetComponent<UIWorldFloatingTexts>() : nullptr;
  // A missing child and a child without the component end alike: a warning and null, which The
  // then holds.
  if (pool == nullptr) eng::Log::Warning("World canvas without the text pool \"{}\"", name);
  return pool;
}

}  // namespace

void WorldCanvas::Awake() {
  The::WorldCanvas = this;
  The::WorldTexts = PoolAt(*GetTransform(), "FloatingTexts");
  The::DamageTexts = PoolAt(*GetTransform(), "DamageText");
}

void WorldCanvas::OnDestroy() {
  // Another canvas may have registered itself before this one is destroyed; its entries must stay.
  if (The::WorldCanvas.Get() != this) return;
  The::WorldCanvas = nullptr;
  The::WorldTexts = nullptr;
  The::DamageTexts = nullptr;
}
