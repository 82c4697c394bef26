/*
 * Draws the tracked gun's charge from its count and full magazine; Initialize needs nothing more
 * than a redraw.
 */
#include "player/hud/LaserBulletTracker.h"

#include <fmt/format.h>

#include "ui/Image.h"
#include "ui/TextGraphic.h"

ENG_REGISTER(LaserBulletTracker)

void LaserBulletTracker::Initialize() {
  UpdateBullets();
}

void LaserBulletTracker::UpdateBullets() {
  // Without a gun the label and bar stay as they were.
  if (GetGun() == nullptr) return;
  floatedValue = Share();
  // At most seven significant digits of the exact share: 100, 62.5, 33.33333.
  const double percent = Max() > 0 ? 100.0 * Count() / Max() : 0;
  if (eng::TextGraphic* label = text.Get()) label->SetText(fmt::format("{:.7g}%", percent));
  if (eng::Image* bar = fill.Get()) bar->SetFillAmount(floatedValue);
}
