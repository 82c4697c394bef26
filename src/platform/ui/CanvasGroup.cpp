/*
 * Decides whether an element may be interacted with by walking from its object up to the root and
 * asking the enabled groups on the way.
 */
#include "ui/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace eng {

ENG_REGISTER(CanvasGroup)

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const Transform* t = object->GetTransform(); t != nullptr; t = t->Parent()) {
    bool ignoreParents = false;
    for (const CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->interactable_) return false;
      ignoreParents = ignoreParents || g->ignoreParentGroups_;
    }
    // Checked after the loop, so each enabled group on this object can still refuse, even beside
    // one that ignores its parents.
    if (ignoreParents) return true;
  }
  return true;
}

}  // namespace eng
