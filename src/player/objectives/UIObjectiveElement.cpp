/*
 * Fills one window row from a feature number and a target count, tolerating references that are
 * not set.
 */
#include "player/objectives/UIObjectiveElement.h"

#include <fmt/format.h>

#include "core/GameResources.h"
#include "core/The.h"
#include "engine/Log.h"

ENG_REGISTER(UIObjectiveElement)

void UIObjectiveElement::SetData(int feature, int amount) {
  eng::Image* picture = img.Get();
  if (feature == 1) {
    if (picture != nullptr) picture->SetSprite(gunSprite.Get());
  } else if (feature > 1) {
    const GameResources* resources = The::Resources.Get();
    const DistinctAccessoriesData::Data* data =
        resources != nullptr ? resources->GetDistinct(feature) : nullptr;
    if (data == nullptr) {
      eng::Log::Warning("Objectives window: no data for feature {}", feature);
    } else {
      if (picture != nullptr) picture->SetSprite(data->icon.Get());
      if (eng::Text* text = objective.Get()) text->SetText(data->objective);
    }
  }
  // Reached from each branch, so a reused row gets its new count even when picture and text stay
  // as they were.
  UpdateAmount(amount);
}

void UIObjectiveElement::UpdateAmount(int amount) {
  // For 1 or less the holder is hidden, though the text is still written, "x1" for 1.
  if (eng::GameObject* n = numbers.Get()) n->SetActive(amount > 1);
  if (eng::Text* text = amountText.Get()) text->SetText(fmt::format("x{0}", amount));
}
