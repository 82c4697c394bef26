/*
 * Builds the strip's rows from a tracker's starting targets and ticks them off as kills are
 * reported. InitData fills elementMap through AddRow, and OnObjectivesUpdated later looks rows up
 * there, so a row's position in its feature's list decides which kill ticks it. Kill updates
 * arrive only while the component is enabled; alert states bypass this class and go from the
 * enemy's callback straight to its row.
 */
#include "player/objectives/UIGameplayObjectives.h"

#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/util/TransformExtensions.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "ui/RectTransform.h"
#include "world/Enemy.h"
#include "world/ObjectivesTracker.h"

ENG_REGISTER(UIGameplayObjectives)

namespace {

// The feature's data; null, logged, when the registry has none for it.
const DistinctAccessoriesData::Data* FeatureData(int feature) {
  const GameResources* resources = The::Resources.Get();
  const DistinctAccessoriesData::Data* data =
      resources != nullptr ? resources->GetDistinct(feature) : nullptr;
  if (data == nullptr)
    eng::Log::Warning("Objectives: no data for feature {}; it is left out", feature);
  return data;
}

}  // namespace

void UIGameplayObjectives::OnEnable() {
  updated_ =
      GameEvents::onObjectivesUpdated.Subscribe(this, &UIGameplayObjectives::OnObjectivesUpdated);
}

void UIGameplayObjectives::OnDisable() {
  updated_.Disconnect();
}

const std::vector<eng::Ref<UIGameplayObjectiveElement>>& UIGameplayObjectives::Rows(
    int feature) const {
  // The shared static empty list lets a missing feature return a reference without inserting a key
  // into elementMap.
  static const std::vector<eng::Ref<UIGameplayObjectiveElement>> kNone;
  const auto found = elementMap.find(feature);
  return found != elementMap.end() ? found->second : kNone;
}

UIGameplayObjectiveElement* UIGameplayObjectives::AddRow(int feature) {
  const eng::Template* row = element.Get();
  eng::GameObject* made = row != nullptr ? eng::Instantiate(*row, list.Get()) : nullptr;
  auto* added = made != nullptr ? made->GetComponent<UIGameplayObjectiveElement>() : nullptr;
  if (added == nullptr) {
    eng::Log::Error("Objectives: the row template {} makes no objective row", element.Path());
    // A made object without the component is destroyed, so a wrong template leaves no stray child,
    // and _rowCount stays as it was.
    if (made != nullptr) eng::Destroy(made);
    return nullptr;
  }
  // The rows stack downward in creation order, each as tall as the template.
  if (auto* rect = made->GetComponent<eng::RectTransform>()) {
    const float height = rect->SizeDelta().y;
    // With a template 40 high the rows land at 0, -40 and -80, because _rowCount runs across all
    // features.
    rect->SetAnchoredPosition({0, -height * static_cast<float>(_rowCount)});
  }
  ++_rowCount;
  elementMap[feature].emplace_back(added);
  return added;
}

void UIGameplayObjectives::InitData(ObjectivesTracker& tracker) {
  elementMap.clear();
  _rowCount = 0;
  if (eng::Transform* parent = list.Get()) TransformExtensions::DestroyAllChildrenImmediate(parent);
  for (const auto& [feature, count] : tracker.GetInitialEnemies()) {
    const DistinctAccessoriesData::Data* data = FeatureData(feature);
    if (data == nullptr) continue;
    if (!data->individual) {
      if (UIGameplayObjectiveElement* row = AddRow(feature)) row->Set(*data, count);
      continue;
    }
    for (int k = 0; k < count; ++k) {
      UIGameplayObjectiveElement* row = AddRow(feature);
      // Leaves after the first failure, so the template error is logged once per feature, not once
      // per target.
      if (row == nullptr) break;
      row->Set(*data, 1);
      Enemy* enemy = tracker.GetEnemyNoTracking(feature);
      if (data->tracking && enemy != nullptr) {
        // The callback outlives this call and may outlive the row, so it holds a Ref and does
        // nothing once that is empty.
        enemy->updateState = [mark = eng::Ref<UIGameplayObjectiveElement>(row)](int state) {
          if (UIGameplayObjectiveElement* r = mark.Get()) r->UpdateExlaim(state);
        };
      }
    }
  }
}

void UIGameplayObjectives::OnObjectivesUpdated(ObjectivesTracker* tracker) {
  if (tracker == nullptr) return;
  for (const auto& [feature, kills] : tracker->GetEnemiesKilled()) {
    if (kills < 1) continue;
    const auto found = elementMap.find(feature);
    if (found == elementMap.end() || found->second.empty()) continue;
    const std::vector<eng::Ref<UIGameplayObjectiveElement>>& rows = found->second;
    const DistinctAccessoriesData::Data* data = FeatureData(feature);
    if (data == nullptr) continue;
    // The k-th kill of an individual feature ticks its k-th row, whichever enemy died.
    UIGameplayObjectiveElement* row = nullptr;
    if (!data->individual) {
      row = rows.front().Get();
    } else if (static_cast<size_t>(kills) <= rows.size()) {
      // These rows were set with amount 1, so the second kill sends 2 to the second row, which has
      // then reached its amount and ticks.
      row = rows[static_cast<size_t>(kills) - 1].Get();
    }
    if (row != nullptr) row->UpdateState(kills);
  }
}
