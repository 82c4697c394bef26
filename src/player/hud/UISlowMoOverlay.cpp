/*
 * Turns each slow-motion event into the alpha of an image and leaves its colour alone; the level
 * and the remote timer are looked up at every event, not held.
 */
#include "player/hud/UISlowMoOverlay.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "math/Color.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "ui/Image.h"
#include "world/ObjectivesStatus.h"
#include "world/ShootingMode.h"
#include "world/World.h"

ENG_REGISTER(UISlowMoOverlay)

namespace {

constexpr float kMaxTint = 0.1f;

bool PlayingAutomaticLevel() {
  const Gameplay* gameplay = The::Gameplay.Get();
  const World* world = gameplay != nullptr ? gameplay->GetWorld() : nullptr;
  // The world is found only through the gameplay object, so a world that is there means gameplay
  // is not null.
  return world != nullptr && gameplay->Status() == ObjectivesStatus::None &&
         world->Info().mode == ShootingMode::Automatic;
}

}  // namespace

// Taken when created rather than at the first frame, so a slow motion that starts in between
// still tints.
void UISlowMoOverlay::Awake() {
  _overlay = GetComponent<eng::Image>();
}

void UISlowMoOverlay::OnEnable() {
  slowMo_ = GameEvents::onSlowMo.Subscribe(this, &UISlowMoOverlay::OnSlowMo);
}

void UISlowMoOverlay::OnDisable() {
  slowMo_.Disconnect();
}

void UISlowMoOverlay::OnSlowMo(float scale) {
  eng::Image* overlay = _overlay.Get();
  if (overlay == nullptr || TelvKit::gameConfig().gameplay_slowdown_timer <= 0) return;
  eng::Color c = overlay->GetColor();
  // A scale of 0.95 gives 0.05, while 0.9 and anything slower give 0.1; normal speed or another
  // mode clears the tint.
  c.a = scale < 1 && PlayingAutomaticLevel() ? std::clamp(1 - scale, 0.0f, kMaxTint) : 0;
  overlay->SetColor(c);
}
