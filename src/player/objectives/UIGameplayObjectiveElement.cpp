/*
 * Shows one objective as an icon with a kill counter, a tick and an attention mark. Set must come
 * first, because the amount it stores decides whether there is a counter and when UpdateState
 * switches to the tick. The tick object's active flag is the only record of completion.
 * UpdateExlaim drives the mark apart from the kills.
 */
#include "player/objectives/UIGameplayObjectiveElement.h"

#include <fmt/format.h>

#include "engine/Transform.h"
#include "tween/ColorTweens.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(UIGameplayObjectiveElement)

void UIGameplayObjectiveElement::Set(const DistinctAccessoriesData::Data& data, int amount) {
  _initialAmount = amount;
  if (eng::Image* image = objectiveImage.Get()) image->SetSprite(data.icon.Get());
  StateNumbered(0);
}

void UIGameplayObjectiveElement::StateNumbered(int kills) {
  if (_initialAmount < 2) {
    if (eng::GameObject* n = number.Get()) n->SetActive(false);
    return;
  }
  if (eng::Text* text = amountText.Get())
    text->SetText(fmt::format("{0}/{1}", kills, _initialAmount));
}

void UIGameplayObjectiveElement::UpdateState(int kills) {
  // For an amount of 3, two kills show 2/3 and the third brings the tick, so 3/3 is not written.
  if (kills < _initialAmount) {
    StateNumbered(kills);
  } else {
    SetCompleted();
  }
}

void UIGameplayObjectiveElement::SetCompleted() {
  if (eng::GameObject* tick = completed.Get()) tick->SetActive(true);
  if (eng::GameObject* n = number.Get()) n->SetActive(false);
}

bool UIGameplayObjectiveElement::IsCompleted() const {
  const eng::GameObject* tick = completed.Get();
  // Without a tick object the element never counts as completed.
  return tick != nullptr && tick->ActiveSelf();
}

void UIGameplayObjectiveElement::UpdateExlaim(int state) {
  eng::Image* mark = exlaim.Get();
  if (mark == nullptr) return;
  eng::GameObject* shown = mark->GetGameObject();
  const bool visible = state > 0;
  // The animations run only while the mark shows, and start afresh each time it appears.
  if (visible != shown->ActiveSelf()) {
    eng::Tweens::KillTarget(mark);
    eng::Tweens::KillTarget(mark->GetTransform());
  }
  if (visible && !shown->ActiveSelf()) {
    // Cleared first, so the delayed fade starts from nothing.
    eng::Color clear = mark->GetColor();
    clear.a = 0;
    mark->SetColor(clear);
    eng::ColorTweens::Fade(*mark, 1, kMarkFade).SetDelay(kMarkDelay).SetEase(eng::Ease::InOutSine);
    // Loops without end until the kill above stops it.
    eng::TransformTweens::Scale(*mark->GetTransform(), kMarkPulseScale, kMarkPulseTime)
        .SetLoops(-1, eng::LoopType::Yoyo);
  }
  // Set after the checks above, which compare against the old visibility.
  shown->SetActive(visible);
  if (state == 2) {
    mark->SetSprite(alert.Get());
  } else if (state == 1) {
    mark->SetSprite(warning.Get());
  }
}
