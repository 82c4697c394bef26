#pragma once

#include <array>

#include "core/ui/UIPanel.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "meta/Upgrade.h"
#include "player/Gun.h"

class GunData;
class UIInventoryTopUI;

// The inventory (UI::Inventory), opened by the lobby's guns button: tabs split the unlocked guns
// by category, a grid shows the guns of the chosen one, and a turning preview shows the selected
// gun with its attachments and skin, its name and a stat row per fitted attachment; arrows step
// through the skins the gun owns. Choosing a gun or a skin changes the arsenal at once; closing
// re-equips the player and saves when something changed.
//
// The tabs, grid, titles, stat rows and skin arrows are a strip on the top canvas
// (UIInventoryTopUI); the panel holds the 3D preview.
//
// Whatever the save says, the inventory selects only unlocked guns and owned skins: a category
// whose saved choice is not one of its unlocked guns gets its first one, and a saved skin the gun
// does not own shows, and becomes, the base look. Either counts as a change.
class UIInventory : public UIPanel {
  ENG_OBJECT(UIInventory, UIPanel)

 public:
  static constexpr float kCellGrow = 0.25f;
  static constexpr float kCellStagger = 0.05f;
  static constexpr float kPreviewScale = 2500;
  static constexpr float kPreviewWidth = 0.175f;
  static constexpr float kPreviewHeight = 0.125f;
  static constexpr float kEntranceHeight = 1.5f;
  static constexpr float kEntranceSeconds = 0.35f;
  static constexpr float kEntranceOvershoot = 1.01f;

  // Where the preview gun is created.
  eng::Ref<eng::Transform> previewGunSpot;

  // The rank of each stat in the rows, by Upgrade::Type value.
  static constexpr std::array<int, 8> order{7, 0, 5, 4, 3, 2, 1, 6};

  void Hide() override;

  void Init();
  void OnTabChanged(Gun::Category category);
  void UpdateGrid(Gun::Category category);
  void AddPreviewGun(const GunData& gunData);
  void UpdateStats(const GunData& gunData);
  // A cell was tapped: the marked gun closes the screen, another becomes the category's choice.
  void OnWeaponSelected(const GunData& gunData, bool alreadySelected);
  // The next skin (or the previous one) of those the previewed gun owns, base look included.
  void SkinChange(bool next);

  static const char* GetTitles(Gun::Category category);
  static bool CanBeDisplayed(Upgrade::Type upgrade);

  UIInventoryTopUI* TopUI() const { return _topUI.Get(); }
  eng::GameObject* PreviewGun() const { return _previewGun.Get(); }
  const GunData* PreviewData() const { return _gunData; }
  bool IsDirty() const { return _dirty; }

  static void Reflect(eng::TypeBuilder<UIInventory>& t) {
    t.Field("previewGunSpot", &UIInventory::previewGunSpot);
  }

 protected:
  void OnEnable() override;

 private:
  // The previewed gun mounts its attachments and `skin`, on the preview's layer.
  void MountPreview(int skin);

  eng::Ref<UIInventoryTopUI> _topUI;
  eng::Ref<eng::GameObject> _previewGun;
  const GunData* _gunData = nullptr;
  bool _dirty = false;
};
