#pragma once

#include <map>
#include <vector>

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "player/objectives/UIGameplayObjectiveElement.h"

class ObjectivesTracker;

// The objectives strip of the level: one row per distinct feature of the targets, or one row per
// target for a feature marked individual (whose rows follow their enemies' alert state when the
// feature is tracked), ticked off as the tracker counts kills. Filled when the game starts; a
// feature without data in the resource registry gets no row (logged).
class UIGameplayObjectives : public eng::Behaviour {
  ENG_OBJECT(UIGameplayObjectives, eng::Behaviour)

 public:
  // The rows' parent, and the row template.
  eng::Ref<eng::Transform> list;
  eng::AssetRef<eng::Template> element;

  // Rebuilds the rows from the tracker's targets at the start.
  void InitData(ObjectivesTracker& tracker);

  // The rows of a feature, in creation order; empty for a feature without rows.
  const std::vector<eng::Ref<UIGameplayObjectiveElement>>& Rows(int feature) const;
  const std::map<int, std::vector<eng::Ref<UIGameplayObjectiveElement>>>& ElementMap() const {
    return elementMap;
  }

  static void Reflect(eng::TypeBuilder<UIGameplayObjectives>& t) {
    t.Field("list", &UIGameplayObjectives::list).Field("element", &UIGameplayObjectives::element);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  UIGameplayObjectiveElement* AddRow(int feature);
  void OnObjectivesUpdated(ObjectivesTracker* tracker);

  std::map<int, std::vector<eng::Ref<UIGameplayObjectiveElement>>> elementMap;
  int _rowCount = 0;
  eng::ScopedConnection updated_;
};
