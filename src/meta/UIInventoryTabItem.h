#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "player/Gun.h"

// One category tab of the inventory. A locked tab (no unlocked gun of its category) shows its
// locked look and never looks selected, but tapping it still shows its category's grid.
class UIInventoryTabItem : public eng::Behaviour {
  ENG_OBJECT(UIInventoryTabItem, eng::Behaviour)

 public:
  using Callback = std::function<void(Gun::Category)>;

  Gun::Category category = Gun::Category::Invalid;
  // Shown when unlocked, respectively locked.
  eng::Ref<eng::GameObject> active;
  eng::Ref<eng::GameObject> inactive;
  // The unselected and the selected look.
  eng::Ref<eng::GameObject> basic;
  eng::Ref<eng::GameObject> selected;

  bool IsLocked() const { return _locked; }
  bool IsSelected() const;

  // Keeps the callback; with `select` the tab is selected and the callback runs.
  void SetTab(Callback callback, bool locked, bool select);
  void ToggleSelection(bool on);
  // Runs the callback with the tab's category.
  void OnTabChanged();
  // The tab's button: a tab not selected yet tells the screen; the selected one does nothing.
  void Select();

  static void Reflect(eng::TypeBuilder<UIInventoryTabItem>& t) {
    t.Field("category", &UIInventoryTabItem::category)
        .Field("active", &UIInventoryTabItem::active)
        .Field("inactive", &UIInventoryTabItem::inactive)
        .Field("basic", &UIInventoryTabItem::basic)
        .Field("selected", &UIInventoryTabItem::selected)
        .Method("Select", &UIInventoryTabItem::Select);
  }

 private:
  bool _locked = false;
  Callback _tabChangeCallback;
};
