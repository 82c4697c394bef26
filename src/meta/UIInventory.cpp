/*
 * Drives the weapon screen: it lists a category's unlocked guns, previews the chosen one with its
 * skin and upgrade rows, and writes choices into the save's arsenal. Enabling the screen finds its
 * strip on the top canvas and sets the strip's actions. A tab callback goes through OnTabChanged
 * to UpdateGrid, which repairs the saved choice, fills the cells and starts the preview. Changes
 * reach the arsenal in memory at once and set _dirty; Hide reads that mark to re-equip the player
 * and save the game.
 */
#include "meta/UIInventory.h"

#include <algorithm>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/ui/UIController.h"
#include "core/ui/UIRotatingElement.h"
#include "core/util/Utilities.h"
#include "engine/Log.h"
#include "meta/UIInventoryItemSlot.h"
#include "meta/UIInventoryItemStat.h"
#include "meta/UIInventoryTopUI.h"
#include "meta/UIModelFit.h"
#include "player/CinemaCameraController.h"
#include "player/GunData.h"
#include "player/Player.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"
#include "world/AIDirector.h"

ENG_REGISTER(UIInventory)

using namespace eng;

namespace {

constexpr const char* kPreviewLayer = "PerspectiveUI";

// Dereferences the save without a check, so every caller has to test Var::save first.
Arsenal& Guns() {
  return Var::save->arsenal;
}

std::vector<UIInventoryItemSlot*> Cells(const UIInventoryTopUI* top) {
  std::vector<UIInventoryItemSlot*> cells;
  const Transform* grid = top != nullptr ? top->inventory.Get() : nullptr;
  if (grid == nullptr) return cells;
  for (const Transform* child : grid->Children()) {
    if (auto* cell = child->GetComponent<UIInventoryItemSlot>()) cells.push_back(cell);
  }
  return cells;
}

// The arsenal's unlocked guns of the category, in the arsenal's order.
std::vector<Gun::Type> UnlockedGuns(Gun::Category category) {
  std::vector<Gun::Type> guns;
  const GameResources* resources = The::Resources.Get();
  if (resources == nullptr) return guns;
  for (const GunSave& gun : Guns().guns) {
    // A locked gun gets no data and drops out below. The search through the result keeps a gun
    // recorded twice from taking two cells.
    const GunData* data = gun.unlocked ? resources->GetGunData(gun.type) : nullptr;
    if (data != nullptr && data->category == category &&
        std::find(guns.begin(), guns.end(), gun.type) == guns.end())
      guns.push_back(gun.type);
  }
  return guns;
}

// The base look followed by each owned skin once, in the record's order.
std::vector<int> SkinList(const GunSave& record) {
  // Skin 0 is the base look and stays first even if the record lists it too: skins 3, 0, 3, 5 give
  // 0, 3, 5. The list is therefore never empty.
  std::vector<int> list{0};
  for (int skin : record.skins) {
    if (std::find(list.begin(), list.end(), skin) == list.end()) list.push_back(skin);
  }
  return list;
}

// Sort key for the upgrade rows. A type past the end of the table shares the table's last value,
// and so does a negative one, since the cast to size_t turns it into a huge index.
int Rank(Upgrade::Type type) {
  const auto i = static_cast<size_t>(type);
  return i < UIInventory::order.size() ? UIInventory::order[i] : UIInventory::order.back();
}

}  // namespace

// Any category without a case of its own gets the sniper title, so a new category needs a case
// here.
const char* UIInventory::GetTitles(Gun::Category category) {
  switch (category) {
    case Gun::Category::Assault:
      return "ASSAULT RIFLES";
    case Gun::Category::Explosive:
      return "EXPLOSIVES";
    default:
      return "SNIPER RIFLES";
  }
}

bool UIInventory::CanBeDisplayed(Upgrade::Type upgrade) {
  return upgrade != Upgrade::Type::Invalid && upgrade != Upgrade::Type::Silencer;
}

void UIInventory::OnEnable() {
  Sounds::Play(&Sounds::inventoryShow);
  // The muffled sound, the muted vehicles and the perspective camera taken here are given back in
  // Hide; a change to one side needs its match on the other.
  Sounds::Muffle(true);
  if (Sounds* sounds = The::UISounds.Get()) sounds->muteVehicles();
  if (CinemaCameraController* camera = The::Camera.Get()) camera->UsePerspectiveCam(false);
  // Must run before the strip is activated, because it finds _topUI and sets the actions its
  // buttons use.
  Init();
  if (UIInventoryTopUI* top = _topUI.Get()) top->GetGameObject()->SetActive(true);
}

void UIInventory::Init() {
  const UIController* ui = The::UI.Get();
  const Canvas* canvas = ui != nullptr ? ui->topCanvas.Get() : nullptr;
  // The search includes inactive objects, since Hide leaves the strip switched off.
  _topUI = canvas != nullptr ? canvas->GetComponentInChildren<UIInventoryTopUI>(true) : nullptr;
  UIInventoryTopUI* top = _topUI.Get();
  if (top == nullptr) {
    Log::Error("The inventory has no strip on the top canvas");
    return;
  }
  // The strip stores these actions and may outlive this screen, so they capture a Ref that is
  // tested on each tap instead of a bare pointer.
  const Ref<UIInventory> self(this);
  // Set, not added: a screen opened again keeps one action per tap.
  top->exit = [self] {
    if (self) self->Hide();
  };
  top->skinLeft = [self] {
    if (self) self->SkinChange(false);
  };
  top->skinRight = [self] {
    if (self) self->SkinChange(true);
  };
  if (UIInventoryTabs* tabs = top->tabs.Get()) {
    tabs->InitiateTabs([self](Gun::Category category) {
      if (self) self->OnTabChanged(category);
    });
  }
}

void UIInventory::OnTabChanged(Gun::Category category) {
  UIInventoryTopUI* top = _topUI.Get();
  if (top == nullptr) return;
  if (UIInventoryTabs* tabs = top->tabs.Get()) tabs->UpdateTabs(category);
  UpdateGrid(category);
  if (Text* title = top->groupTitle.Get()) title->SetText(GetTitles(category));
  Sounds::Play(&Sounds::inventorySwitchTab);
}

void UIInventory::UpdateGrid(Gun::Category category) {
  if (!Var::save) return;
  const std::vector<Gun::Type> guns = UnlockedGuns(category);
  Arsenal& arsenal = Guns();
  // A category with no unlocked gun keeps whatever choice is saved, and its cells are all set
  // empty below.
  if (!guns.empty()) {
    const bool saved = arsenal.selected_guns.ContainsKey(category);
    const Gun::Type before = saved ? arsenal.selected_guns[category] : Gun::Type::None;
    if (std::find(guns.begin(), guns.end(), before) == guns.end()) {
      // A choice the player cannot hold (locked, of another family, unknown) or none at all.
      arsenal.SelectGunForCategory(category, guns.front());
      // Filling in a first choice is not worth a save by itself. Replacing one that was saved is,
      // so only that sets _dirty.
      if (saved) {
        Log::Warning("The saved {} choice {} is not an unlocked gun of it; {} is chosen instead",
                     GetTitles(category), static_cast<int>(before), static_cast<int>(guns.front()));
        _dirty = true;
      }
    }
  }
  // Read again here, because the repair above may have changed it.
  const Gun::Type chosen = arsenal.selected_guns.ContainsKey(category)
                               ? arsenal.selected_guns[category]
                               : Gun::Type::None;
  const Ref<UIInventory> self(this);
  const std::vector<UIInventoryItemSlot*> cells = Cells(_topUI.Get());
  for (size_t i = 0; i < cells.size(); ++i) {
    UIInventoryItemSlot* cell = cells[i];
    // Guns fill the cells from the front: with 5 cells and 3 guns, cells 0 to 2 are set and 3 and
    // 4 are emptied.
    if (i < guns.size()) {
      const bool isChosen = guns[i] == chosen;
      cell->SetGun(
          guns[i],
          [self](GunData& data, bool marked) {
            if (self) self->OnWeaponSelected(data, marked);
          },
          isChosen);
      if (isChosen) {
        // The::Resources needs no null check here: without it UnlockedGuns returns an empty list
        // and this branch is not reached.
        if (const GunData* data = The::Resources->GetGunData(guns[i])) AddPreviewGun(*data);
      }
    } else {
      cell->SetEmpty();
    }
    Transform& t = *cell->GetTransform();
    // The tween of an earlier tab is ended first, so two do not scale the same cell. The delay
    // grows with the index: cell 0 starts at once, cell 3 after three times kCellStagger.
    Tweens::KillTarget(&t, true);
    t.SetLocalScale(Vector3::zero());
    TransformTweens::Scale(t, 1, kCellGrow)
        .SetEase(Ease::OutBack)
        .SetDelay(static_cast<float>(i) * kCellStagger);
  }
}

void UIInventory::MountPreview(int skin) {
  GameObject* model = _previewGun.Get();
  if (model == nullptr || _gunData == nullptr) return;
  if (Gun* gun = model->GetComponent<Gun>()) gun->UpdateAttachments(_gunData->type, skin);
  // Set after UpdateAttachments, so the layer covers the model as that call leaves it.
  Utilities::SetLayer(model, kPreviewLayer);
}

void UIInventory::AddPreviewGun(const GunData& gunData) {
  const GameResources* resources = The::Resources.Get();
  Transform* spot = previewGunSpot.Get();
  if (resources == nullptr || spot == nullptr || !Var::save) return;
  // Keeps the resource table's entry, not the address of the argument, because SkinChange still
  // uses _gunData after this call has returned.
  _gunData = resources->GetGunData(gunData.type);
  if (_gunData == nullptr) return;
  _previewGun = UIModelFit::PlaceGun(_gunData->type, spot);
  GameObject* model = _previewGun.Get();
  if (model != nullptr) Utilities::SetLayer(model, kPreviewLayer);
  GunSave* record = Guns().GetGunData(_gunData->type);
  const bool hasSkins = record != nullptr && !record->skins.empty();
  if (UIInventoryTopUI* top = _topUI.Get()) Utilities::SetActive(top->skins, hasSkins);
  int skin = 0;
  // The selected skin must be one SkinList offers. With skins 2 and 4 owned and 7 selected, the
  // record goes back to 0, which the list always holds. A gun without a record, or without skins,
  // keeps the local 0.
  if (record != nullptr) {
    const std::vector<int> owned = SkinList(*record);
    if (std::find(owned.begin(), owned.end(), record->selected_skin) == owned.end()) {
      Log::Warning("Gun {} has skin {} selected, which it does not own; it shows its base look",
                   _gunData->weaponName, record->selected_skin);
      record->selected_skin = 0;
      _dirty = true;
    }
    if (hasSkins) skin = record->selected_skin;
  }
  // Comes before the resize below, so the model is fitted with its attachments on.
  MountPreview(skin);
  if (model != nullptr) {
    // Movement from the previous preview is stopped first, or it would go on changing the
    // transform while the resize and the entrance set it.
    Tweens::KillTarget(model->GetTransform());
    if (UIRotatingElement* turning =
            spot->GetGameObject()->GetComponentInParent<UIRotatingElement>())
      turning->Kill();
    Var::ResizeGameObjectForUI(model, spot->Parent(), 0, kPreviewScale, kPreviewWidth,
                               kPreviewHeight);
    Transform& t = *model->GetTransform();
    // The resting height is read after the resize and before the model is moved to
    // kEntranceHeight; the tween then brings it back to this value. Read any later, it would be
    // the entrance height and the gun would not move.
    const float height = t.LocalPosition().y;
    Vector3 raised = t.LocalPosition();
    raised.y = kEntranceHeight;
    t.SetLocalPosition(raised);
    TransformTweens::LocalMoveY(t, height, kEntranceSeconds)
        .SetEase(Ease::OutBack, kEntranceOvershoot);
  }
  UpdateStats(*_gunData);
  if (UIInventoryTopUI* top = _topUI.Get()) {
    if (Text* name = top->weaponName.Get()) name->SetText(_gunData->weaponName);
  }
}

void UIInventory::UpdateStats(const GunData& gunData) {
  const UIInventoryTopUI* top = _topUI.Get();
  const Transform* rows = top != nullptr ? top->stats.Get() : nullptr;
  const GameResources* resources = The::Resources.Get();
  if (rows == nullptr || resources == nullptr || !Var::save) return;
  std::vector<const AttachmentsData::Data*> attachments;
  if (const GunSave* record = Guns().GetGunData(gunData.type)) {
    for (const std::string& id : record->attachments) {
      if (const AttachmentsData::Data* entry = resources->GetAttachment(id))
        attachments.push_back(entry);
    }
  }
  // Stable, so attachments whose types share a rank keep the order they have in the save.
  std::stable_sort(attachments.begin(), attachments.end(), [](const auto* a, const auto* b) {
    return Rank(a->upgrade.type) < Rank(b->upgrade.type);
  });
  size_t row = 0;
  const std::vector<Transform*>& children = rows->Children();
  for (const AttachmentsData::Data* entry : attachments) {
    // Skipped before a row is taken, so a hidden type leaves no gap. With 5 rows and 3
    // attachments, one of them a silencer, rows 0 and 1 are filled and the loop at the end
    // switches off rows 2 to 4.
    if (!CanBeDisplayed(entry->upgrade.type)) continue;
    // Attachments beyond the last row are not shown; the check also keeps the index below in
    // range.
    if (row >= children.size()) break;
    GameObject* object = children[row++]->GetGameObject();
    object->SetActive(true);
    if (auto* stat = object->GetComponent<UIInventoryItemStat>())
      stat->UpdateValues(gunData, *entry, Guns().GetAttachmentLevel(entry->id));
  }
  for (; row < children.size(); ++row)
    children[row]->GetGameObject()->SetActive(false);
}

void UIInventory::OnWeaponSelected(const GunData& gunData, bool alreadySelected) {
  // Tapping the gun that is already chosen confirms it and closes the screen.
  if (alreadySelected) {
    Hide();
    return;
  }
  if (!Var::save || !Guns().IsUnlocked(gunData.type)) return;
  Guns().SelectGunForCategory(gunData.category, gunData.type);
  // Every cell is told, not just the tapped one, because the cell chosen before has to change as
  // well.
  for (UIInventoryItemSlot* cell : Cells(_topUI.Get()))
    cell->UpdateFromType(gunData.type);
  Sounds::Play(&Sounds::inventorySelect);
  AddPreviewGun(gunData);
  _dirty = true;
}

void UIInventory::SkinChange(bool next) {
  if (_gunData == nullptr || !Var::save) return;
  GunSave* record = Guns().GetGunData(_gunData->type);
  if (record == nullptr || record->skins.empty()) return;
  const std::vector<int> list = SkinList(*record);
  const int count = static_cast<int>(list.size());
  const auto at = std::find(list.begin(), list.end(), record->selected_skin);
  int p = 0;
  // A selected skin outside the list has no neighbours, so next starts at the front and previous
  // at the back.
  if (at == list.end()) {
    p = next ? 0 : count - 1;
  } else {
    p = static_cast<int>(at - list.begin());
    // Wraps at both ends. With the list 0, 3, 5, next from 5 is (2 + 1) % 3 = 0, the base look,
    // and previous from the base look is (0 + 3 - 1) % 3 = 2, skin 5. Adding count first keeps the
    // left side from going negative.
    p = next ? (p + 1) % count : (p + count - 1) % count;
  }
  record->selected_skin = list[static_cast<size_t>(p)];
  _dirty = true;
  // Only the attachments and the layer are redone on the model in place, so a skin change does not
  // replay the entrance.
  MountPreview(record->selected_skin);
  Sounds::Play(&Sounds::inventorySkinChange);
}

void UIInventory::Hide() {
  // A second close (the exit and a marked gun in one frame) must not re-equip and save twice.
  if (!GetGameObject()->ActiveSelf()) return;
  if (CinemaCameraController* camera = The::Camera.Get()) camera->ReleasePerspective(false);
  if (UIInventoryTopUI* top = _topUI.Get()) top->GetGameObject()->SetActive(false);
  Sounds::Muffle(false);
  if (Sounds* sounds = The::UISounds.Get()) sounds->unMuteVehicles();
  // AddWeapon runs before the event, so listeners get the gun the player holds afterwards. With no
  // director or player there is nobody to equip, but the choices are still saved.
  if (_dirty && Var::save) {
    const AIDirector* director = The::Director.Get();
    if (Player* player = director != nullptr ? director->GetPlayer() : nullptr) {
      player->AddWeapon();
      GameEvents::onWeaponUpdated.Raise(player->CurrentGun());
    }
    Var::SaveGame();
  }
  UIPanel::Hide();
  Sounds::Play(&Sounds::inventoryHide);
}
