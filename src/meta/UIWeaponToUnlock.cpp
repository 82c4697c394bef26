/*
 * Gives index-checked access to the part images under `outline`, and drives the fill picture with
 * one tween, whose handle stays in `_fill` so that the next call can stop it.
 */
#include "meta/UIWeaponToUnlock.h"

#include "core/util/MiscExtensions.h"
#include "tween/UITweens.h"

ENG_REGISTER(UIWeaponToUnlock)

using namespace eng;

int UIWeaponToUnlock::PartCount() const {
  const Transform* parts = outline.Get();
  return parts != nullptr ? parts->ChildCount() : 0;
}

Transform* UIWeaponToUnlock::Part(int index) const {
  if (index < 0 || index >= PartCount()) return nullptr;
  return outline->GetChild(index);
}

Image* UIWeaponToUnlock::PartImage(int index) const {
  const Transform* part = Part(index);
  return part != nullptr ? part->GetComponent<Image>() : nullptr;
}

void UIWeaponToUnlock::Progress(float value, float time) {
  Image* fill = image.Get();
  if (fill == nullptr) return;
  // Killed before either branch: a tween still running would go on writing its own fill amount
  // over the new one.
  _fill.Kill();
  if (MiscExtensions::Approx(time, 0)) {
    fill->SetFillAmount(value);
    return;
  }
  _fill = UITweens::Fill(*fill, value, time).SetTarget(this);
}
