/*
 * Switches a tab's looks and reports its category through the callback that SetTab keeps.
 * ToggleSelection changes looks only, so the tabs can be redrawn from inside that callback without
 * running it again.
 */
#include "meta/UIInventoryTabItem.h"

#include "core/util/Utilities.h"

ENG_REGISTER(UIInventoryTabItem)

bool UIInventoryTabItem::IsSelected() const {
  const eng::GameObject* look = selected.Get();
  return look != nullptr && look->ActiveSelf();
}

void UIInventoryTabItem::SetTab(Callback callback, bool locked, bool select) {
  _tabChangeCallback = std::move(callback);
  _locked = locked;
  Utilities::SetActive(active, !locked);
  Utilities::SetActive(inactive, locked);
  ToggleSelection(select);
  if (select) OnTabChanged();
}

void UIInventoryTabItem::ToggleSelection(bool on) {
  const bool showBasic = _locked || !on;
  Utilities::SetActive(basic, showBasic);
  Utilities::SetActive(selected, !showBasic);
}

void UIInventoryTabItem::OnTabChanged() {
  if (_tabChangeCallback) _tabChangeCallback(category);
}

void UIInventoryTabItem::Select() {
  const eng::GameObject* look = basic.Get();
  // Read before ToggleSelection hides `basic`. A locked tab keeps it on, so each tap gets through.
  const bool wasBasic = look != nullptr && look->ActiveSelf();
  ToggleSelection(true);
  if (wasBasic) OnTabChanged();
}
