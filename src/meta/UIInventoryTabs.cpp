/*
 * Sets up the category tabs from the save and the current level, and moves the selected look
 * between them. InitiateTabs gives each item its callback, lock and selection, and the item of the
 * level's category runs the callback during that call. UpdateTabs changes looks only. Both first
 * go through CollectTabs, which searches the children once.
 */
#include "meta/UIInventoryTabs.h"

#include <set>

#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "engine/Transform.h"
#include "player/GunData.h"
#include "world/World.h"

ENG_REGISTER(UIInventoryTabs)

namespace {

// The categories the player has an unlocked gun of.
std::set<Gun::Category> OpenCategories() {
  std::set<Gun::Category> open;
  const GameResources* resources = The::Resources.Get();
  // Without resources or a save the set stays empty, which locks the tabs.
  if (resources == nullptr || !Var::save) return open;
  for (const GunSave& gun : Var::save->arsenal.guns) {
    if (!gun.unlocked) continue;
    if (const GunData* data = resources->GetGunData(gun.type)) open.insert(data->category);
  }
  return open;
}

Gun::Category LevelCategory() {
  const Gameplay* gameplay = The::Gameplay.Get();
  const World* world = gameplay != nullptr ? gameplay->GetWorld() : nullptr;
  // With no world the mode falls back to Sniper.
  return Var::GetCategoryFromMode(world != nullptr ? world->Info().mode : ShootingMode::Sniper);
}

}  // namespace

void UIInventoryTabs::CollectTabs() {
  if (_collected) return;
  _collected = true;
  items.clear();
  for (UIInventoryTabItem* item : GetComponentsInChildren<UIInventoryTabItem>(true))
    items.emplace_back(item);
}

void UIInventoryTabs::InitiateTabs(const UIInventoryTabItem::Callback& callback) {
  CollectTabs();
  const std::set<Gun::Category> open = OpenCategories();
  const Gun::Category level = LevelCategory();
  for (const eng::Ref<UIInventoryTabItem>& ref : items) {
    // A locked tab can still be the level's: its callback runs, but it keeps the basic look.
    if (UIInventoryTabItem* item = ref.Get())
      item->SetTab(callback, !open.contains(item->category), item->category == level);
  }
}

void UIInventoryTabs::UpdateTabs(Gun::Category category) {
  CollectTabs();
  for (const eng::Ref<UIInventoryTabItem>& ref : items) {
    if (UIInventoryTabItem* item = ref.Get()) item->ToggleSelection(item->category == category);
  }
}
