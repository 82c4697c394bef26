#pragma once

#include <functional>

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "player/Gun.h"
#include "ui/Image.h"

class GunData;

// One cell of the inventory's grid: a small model of an unlocked gun with its fitted attachments,
// marked when it is the category's selected gun, or an empty cell. Tapping a gun's cell tells the
// screen which gun and whether it was the marked one; an empty cell ignores taps.
class UIInventoryItemSlot : public eng::Behaviour {
  ENG_OBJECT(UIInventoryItemSlot, eng::Behaviour)

 public:
  // The gun's data and whether the cell was marked.
  using Callback = std::function<void(GunData&, bool)>;

  static constexpr float kModelDepth = 0.5f;
  static constexpr float kModelScale = 700;
  static constexpr float kModelWidth = 0.175f;
  static constexpr float kModelHeight = 0.125f;

  eng::Ref<eng::GameObject> empty;
  eng::Ref<eng::Image> available;
  eng::AssetRef<eng::Sprite> selected;
  eng::AssetRef<eng::Sprite> inactive;
  eng::Ref<eng::GameObject> mark;
  eng::Ref<eng::Transform> weaponSlot;

  GunData* Data() const { return _data; }
  bool IsMarked() const;

  // Shows the gun (a type without registered data leaves the cell empty).
  void SetGun(Gun::Type type, Callback callback, bool isSelected);
  void SetEmpty();
  void SetSelected();
  void SetNotSelected();
  // Marked when the cell holds that gun, unmarked when it holds another, empty without one.
  void UpdateFromType(Gun::Type type);
  void CreateGun();
  // The small model mounts the saved attachments with the base look and goes on "TopUI".
  void UpdateGun();
  void UpdateGameObjects();
  // The cell's button.
  void Select();

  static void Reflect(eng::TypeBuilder<UIInventoryItemSlot>& t) {
    t.Field("empty", &UIInventoryItemSlot::empty)
        .Field("available", &UIInventoryItemSlot::available)
        .Field("selected", &UIInventoryItemSlot::selected)
        .Field("inactive", &UIInventoryItemSlot::inactive)
        .Field("mark", &UIInventoryItemSlot::mark)
        .Field("weaponSlot", &UIInventoryItemSlot::weaponSlot)
        .Method("Select", &UIInventoryItemSlot::Select);
  }

 private:
  // The cell's gun, marked or not.
  void ShowGun(bool marked);

  GunData* _data = nullptr;
  Callback _callback;
  eng::Ref<eng::GameObject> _displayGun;
};
