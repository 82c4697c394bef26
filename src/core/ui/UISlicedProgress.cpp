/*
 * Sizes the element's rectangle from its parent's, with tweens running through SetFill so that
 * _fill and the drawn width move together.
 */
#include "core/ui/UISlicedProgress.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UISlicedProgress)

using namespace eng;

RectTransform* UISlicedProgress::Rect() {
  if (!found_) {
    // Set before the lookup, so a failed search is not repeated; a later change of parent goes
    // unnoticed too.
    found_ = true;
    _rectTransform = GetComponent<RectTransform>();
    if (_rectTransform) _fillparent = _rectTransform->ParentRectTransform();
  }
  return _rectTransform.Get();
}

void UISlicedProgress::SetFill(float fill) {
  _fill = fill;
  RectTransform* rect = Rect();
  RectTransform* parent = _fillparent.Get();
  if (rect == nullptr || parent == nullptr) return;
  const Vector2 full = parent->Size();
  // With a parent 200 wide, 0.25 draws 50 and 1.3 draws 200, though _fill keeps 1.3.
  rect->SetSize(Vector2(full.x * std::clamp(fill, 0.0f, 1.0f), full.y));
}

Tween UISlicedProgress::DOFill(float fill, float time) {
  RectTransform* rect = Rect();
  const Object* target = rect != nullptr ? static_cast<const Object*>(rect) : this;
  // Tagged with the rectangle, the target by which DOKill finds it.
  return Tweens::To([this] { return _fill; }, [this](float f) { SetFill(f); }, fill, time)
      .SetTarget(target);
}

void UISlicedProgress::DOKill() {
  if (RectTransform* rect = Rect()) Tweens::KillTarget(rect);
}

// The fill tweens call into this component but target its rectangle.
void UISlicedProgress::OnDestroy() {
  DOKill();
}
