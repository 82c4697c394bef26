/*
 * Writes the tracked gun's count and its share of the full magazine to a label and a bar, leaving
 * both alone without a gun.
 */
#include "player/hud/UIBulletTrackerWithText.h"

#include <fmt/format.h>

#include "ui/Image.h"
#include "ui/TextGraphic.h"

ENG_REGISTER(UIBulletTrackerWithText)

void UIBulletTrackerWithText::Initialize() {
  UpdateBullets();
}

void UIBulletTrackerWithText::UpdateBullets() {
  if (GetGun() == nullptr) return;
  if (eng::TextGraphic* label = text.Get()) label->SetText(fmt::format("x{}", Count()));
  if (eng::Image* bar = fill.Get()) bar->SetFillAmount(Share());
}
