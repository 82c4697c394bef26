#pragma once

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "ui/Image.h"
#include "ui/Text.h"

// One row of the objectives window: the feature's picture and objective, and how many targets
// carry it ("x3", hidden for one).
class UIObjectiveElement : public eng::Behaviour {
  ENG_OBJECT(UIObjectiveElement, eng::Behaviour)

 public:
  // The picture of feature 1 (armed targets), whose text the row already holds.
  eng::AssetRef<eng::Sprite> gunSprite;
  eng::Ref<eng::Image> img;
  eng::Ref<eng::Text> objective;
  // Holds the count text.
  eng::Ref<eng::GameObject> numbers;
  eng::Ref<eng::Text> amountText;

  // Feature 1 shows the gun picture; a higher feature its own icon and objective text (left as
  // it is, logged, when the registry has no data for it); feature 0 changes neither.
  void SetData(int feature, int amount);
  void UpdateAmount(int amount);

  static void Reflect(eng::TypeBuilder<UIObjectiveElement>& t) {
    t.Field("gunSprite", &UIObjectiveElement::gunSprite)
        .Field("img", &UIObjectiveElement::img)
        .Field("objective", &UIObjectiveElement::objective)
        .Field("numbers", &UIObjectiveElement::numbers)
        .Field("amountText", &UIObjectiveElement::amountText);
  }
};
