#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/UIInventoryTabItem.h"
#include "player/Gun.h"

// The inventory's category tabs: the tab items among its children, collected on first use. The
// tab of the current level's category opens selected; the tabs of categories without an unlocked
// gun are locked.
class UIInventoryTabs : public eng::Behaviour {
  ENG_OBJECT(UIInventoryTabs, eng::Behaviour)

 public:
  std::vector<eng::Ref<UIInventoryTabItem>> items;

  void InitiateTabs(const UIInventoryTabItem::Callback& callback);
  // Every tab looks selected exactly when it is the category's.
  void UpdateTabs(Gun::Category category);
  void CollectTabs();

  static void Reflect(eng::TypeBuilder<UIInventoryTabs>&) {}

 private:
  bool _collected = false;
};
