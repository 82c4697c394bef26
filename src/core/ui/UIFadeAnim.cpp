/*
 * Builds a fade that puts the group at its starting alpha at creation.
 */
#include "core/ui/UIFadeAnim.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tween/UITweens.h"
#include "ui/CanvasGroup.h"

ENG_REGISTER(UIFadeAnim)

using namespace eng;

Tween UIFadeAnim::CreateAnimation() {
  CanvasGroup* group = GetComponent<CanvasGroup>();
  if (group == nullptr) {
    Log::Warning("UIFadeAnim on {} has no canvas group", Name());
    return Tween();
  }
  // Must precede SetAlpha, or the starting alpha would be captured as the target.
  if (useCurrentlySetAsFinal) finalAlpha = group->Alpha();
  group->SetAlpha(startingAlpha);
  return WithCallbacks(UITweens::Fade(*group, finalAlpha, time));
}
