#pragma once

#include "engine/Behaviour.h"

namespace eng {

class GameObject;

// Settings shared by an element and everything below it. The alpha is the opacity a renderer
// draws the subtree with (tweens fade screens through it; hit tests ignore it); a group that is
// not interactable makes every selectable below it inert; a group that does not block raycasts
// lets hit tests pass through its subtree. A group that ignores parent groups starts the chain
// afresh. Disabled groups count for nothing.
class CanvasGroup : public Behaviour {
  ENG_OBJECT(CanvasGroup, Behaviour)

 public:
  float Alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // Whether the groups on `object` and above it allow interaction.
  static bool AllowsInteraction(const GameObject* object);

  static void Reflect(TypeBuilder<CanvasGroup>& t);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace eng
