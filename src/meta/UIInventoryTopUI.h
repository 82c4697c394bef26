#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "meta/UIInventoryTabs.h"
#include "ui/Text.h"

// The inventory's strip on the top canvas: the tabs, the grid (its children are the cells), the
// titles, the stat rows (the children of `stats`) and the skin arrows. Its buttons run the
// callbacks the inventory screen sets; an unset callback does nothing.
class UIInventoryTopUI : public eng::Behaviour {
  ENG_OBJECT(UIInventoryTopUI, eng::Behaviour)

 public:
  eng::Ref<UIInventoryTabs> tabs;
  eng::Ref<eng::Transform> inventory;
  eng::Ref<eng::Text> groupTitle;
  eng::Ref<eng::Text> weaponName;
  eng::Ref<eng::Transform> stats;
  eng::Ref<eng::GameObject> skins;

  std::function<void()> exit;
  std::function<void()> skinLeft;
  std::function<void()> skinRight;

  void OnExit();
  void OnLeft();
  void OnRight();

  static void Reflect(eng::TypeBuilder<UIInventoryTopUI>& t) {
    t.Field("tabs", &UIInventoryTopUI::tabs)
        .Field("inventory", &UIInventoryTopUI::inventory)
        .Field("groupTitle", &UIInventoryTopUI::groupTitle)
        .Field("weaponName", &UIInventoryTopUI::weaponName)
        .Field("stats", &UIInventoryTopUI::stats)
        .Field("skins", &UIInventoryTopUI::skins)
        .Method("OnExit", &UIInventoryTopUI::OnExit)
        .Method("OnLeft", &UIInventoryTopUI::OnLeft)
        .Method("OnRight", &UIInventoryTopUI::OnRight);
  }
};
