/*
 * Builds each tween from lambdas holding a raw component pointer, which is sound because SetTarget
 * stops the runtime calling them once that component is gone.
 */
#include "tween/UITweens.h"

#include "tween/Tweens.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace eng {

Tween UITweens::AnchorPos(RectTransform& rect, const Vector2& to, float duration) {
  RectTransform* r = &rect;
  return Tweens::To([r] { return r->AnchoredPosition(); },
                    [r](Vector2 p) { r->SetAnchoredPosition(p); }, to, duration)
      .SetTarget(r);
}

Tween UITweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
      .SetTarget(g);
}

Tween UITweens::Fill(Image& image, float to, float duration) {
  Image* i = &image;
  // A fill of 0.2 read at the start and sent to 1 is written as 0.6 at eased progress 0.5.
  return Tweens::To([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, to,
                    duration)
      .SetTarget(i);
}

}  // namespace eng
