/*
 * Shows one gun per cell and reports taps on it. SetGun looks up the data, keeps the callback,
 * sets the look and then builds the model. The look functions all end in UpdateGameObjects, which
 * chooses between the empty picture and the model's slot by whether `available` is active. While
 * `_data` is null the cell draws as empty and Select does nothing.
 */
#include "meta/UIInventoryItemSlot.h"

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/util/Utilities.h"
#include "meta/UIModelFit.h"
#include "player/GunData.h"

ENG_REGISTER(UIInventoryItemSlot)

using namespace eng;

namespace {

bool Shown(const Component* c) {
  return c != nullptr && c->GetGameObject()->ActiveSelf();
}

}  // namespace

// The mark object itself holds the state, so a cell without one reports unmarked.
bool UIInventoryItemSlot::IsMarked() const {
  const GameObject* m = mark.Get();
  return m != nullptr && m->ActiveSelf();
}

void UIInventoryItemSlot::SetGun(Gun::Type type, Callback callback, bool isSelected) {
  const GameResources* resources = The::Resources.Get();
  _data = resources != nullptr ? resources->GetGunData(type) : nullptr;
  _callback = std::move(callback);
  if (_data == nullptr) {
    SetEmpty();
    return;
  }
  if (isSelected) {
    SetSelected();
  } else {
    SetNotSelected();
  }
  CreateGun();
}

void UIInventoryItemSlot::SetSelected() {
  ShowGun(true);
}

void UIInventoryItemSlot::SetNotSelected() {
  ShowGun(false);
}

void UIInventoryItemSlot::ShowGun(bool marked) {
  if (Image* image = available.Get()) {
    // Switched on before UpdateGameObjects runs, which would otherwise take the cell for an empty
    // one.
    image->GetGameObject()->SetActive(true);
    image->SetSprite(marked ? selected.Get() : inactive.Get());
  }
  Utilities::SetActive(mark, marked);
  UpdateGameObjects();
}

void UIInventoryItemSlot::SetEmpty() {
  _data = nullptr;
  if (Image* image = available.Get()) image->GetGameObject()->SetActive(false);
  Utilities::SetActive(mark, false);
  UpdateGameObjects();
}

void UIInventoryItemSlot::UpdateGameObjects() {
  const bool gun = Shown(available.Get());
  Utilities::SetActive(empty, !gun);
  if (Transform* slot = weaponSlot.Get()) slot->GetGameObject()->SetActive(gun);
}

void UIInventoryItemSlot::UpdateFromType(Gun::Type type) {
  if (_data == nullptr) {
    SetEmpty();
  } else if (_data->type == type) {
    SetSelected();
  } else {
    SetNotSelected();
  }
}

void UIInventoryItemSlot::CreateGun() {
  if (_data == nullptr) return;
  _displayGun = UIModelFit::PlaceGun(_data->type, weaponSlot.Get());
  UpdateGun();
  // Resizing comes last, when the attachments are already mounted.
  Var::ResizeGameObjectForUI(_displayGun.Get(), weaponSlot.Get(), kModelDepth, kModelScale,
                             kModelWidth, kModelHeight);
}

void UIInventoryItemSlot::UpdateGun() {
  GameObject* model = _displayGun.Get();
  if (model == nullptr || _data == nullptr) return;
  // Skin 0 is passed whatever skin the save holds.
  if (Gun* gun = model->GetComponent<Gun>()) gun->UpdateAttachments(_data->type, 0);
  Utilities::SetLayer(model, "TopUI");
}

void UIInventoryItemSlot::Select() {
  if (_data == nullptr || !_callback) return;
  // The mark is read before the callback runs, so it tells the state at the tap even if the
  // callback re-marks cells.
  _callback(*_data, IsMarked());
}
