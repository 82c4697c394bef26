#pragma once

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "world/DistinctAccessoriesData.h"

// One row of the objectives strip: a feature's picture, its kill count ("1/3", hidden for a single
// target), the tick once all its targets are dead, and an exclamation mark that follows a tracked
// enemy's alert state.
class UIGameplayObjectiveElement : public eng::Behaviour {
  ENG_OBJECT(UIGameplayObjectiveElement, eng::Behaviour)

 public:
  eng::Ref<eng::Image> objectiveImage;
  // Holds the count text.
  eng::Ref<eng::GameObject> number;
  eng::Ref<eng::Text> amountText;
  // The tick.
  eng::Ref<eng::GameObject> completed;
  eng::Ref<eng::Image> exlaim;
  // The mark's pictures for a wary and for an alerted enemy.
  eng::AssetRef<eng::Sprite> warning;
  eng::AssetRef<eng::Sprite> alert;

  // The mark's fade-in delay and time, and its pulse.
  static constexpr float kMarkDelay = 1;
  static constexpr float kMarkFade = 0.2f;
  static constexpr float kMarkPulseScale = 0.8f;
  static constexpr float kMarkPulseTime = 0.4f;

  // The row counts `amount` targets of the feature.
  void Set(const DistinctAccessoriesData::Data& data, int amount);
  // "n/amount"; the number is hidden for a single target.
  void StateNumbered(int kills);
  // The count, or the tick once `kills` reaches the row's amount.
  void UpdateState(int kills);
  void SetCompleted();
  // A tracked enemy's state: 0 dead (mark hidden), 1 wary, 2 alerted. The mark fades in and
  // starts pulsing the first time it shows.
  void UpdateExlaim(int state);

  int InitialAmount() const { return _initialAmount; }
  bool IsCompleted() const;

  static void Reflect(eng::TypeBuilder<UIGameplayObjectiveElement>& t) {
    t.Field("objectiveImage", &UIGameplayObjectiveElement::objectiveImage)
        .Field("number", &UIGameplayObjectiveElement::number)
        .Field("amountText", &UIGameplayObjectiveElement::amountText)
        .Field("completed", &UIGameplayObjectiveElement::completed)
        .Field("exlaim", &UIGameplayObjectiveElement::exlaim)
        .Field("warning", &UIGameplayObjectiveElement::warning)
        .Field("alert", &UIGameplayObjectiveElement::alert);
  }

 private:
  int _initialAmount = 0;
};
