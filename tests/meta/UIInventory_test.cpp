#include "meta/UIInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/Material.h"
#include "anim/MeshRenderer.h"
#include "core/Var.h"
#include "meta/MetaScreenFixture.h"
#include "meta/SkinsData.h"
#include "meta/UIInventoryItemSlot.h"
#include "meta/UIInventoryItemStat.h"
#include "meta/UIInventoryTabItem.h"
#include "meta/UIInventoryTopUI.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "ui/Text.h"

namespace {

using Gun::Type::AWP;
using Gun::Type::VSS;
using Cat = Gun::Category;

class UIInventoryTest : public test::MetaScreenFixture {
 protected:
  void StartScene() override {
    MetaScreenFixture::StartScene();
    Unlock(VSS);
    // AWP chosen again, as a player who has both holds it; on disk as the game left it.
    Var::save->arsenal.SelectGunForCategory(Cat::Sniper, AWP);
    Var::SaveGame();
  }

  // Opened, and given the time for its cells to grow to their size.
  UIInventory* Open() {
    The::UI->Show(UI::Inventory);
    StepSeconds(0.5);
    return The::UI->GetPanel<UIInventory>(UI::Inventory);
  }
  UIInventoryTopUI& Top() { return *The::UI->GetPanel<UIInventory>(UI::Inventory)->TopUI(); }
  UIInventoryItemSlot* Cell(int i) {
    return Top().inventory->GetChild(i)->GetGameObject()->GetComponent<UIInventoryItemSlot>();
  }
  // The cells that show a gun, with the marked one first.
  std::vector<Gun::Type> Grid() {
    std::vector<Gun::Type> guns;
    for (const eng::Transform* child : Top().inventory->Children()) {
      const auto* cell = child->GetComponent<UIInventoryItemSlot>();
      if (cell->Data() == nullptr) continue;
      if (cell->IsMarked()) {
        guns.insert(guns.begin(), cell->Data()->type);
      } else {
        guns.push_back(cell->Data()->type);
      }
    }
    return guns;
  }
  // The texture on the preview's skin renderer, as skin `index` of the gun's set.
  int PreviewSkin(const UIInventory& screen) {
    const Gun* gun = screen.PreviewGun()->GetComponent<Gun>();
    const SkinsData* skins = screen.PreviewData()->skins.Get();
    const eng::Texture* shown = gun->rendererForSkin->GetMaterial()->MainTexture();
    for (size_t i = 0; i < skins->skins.size(); ++i) {
      if (skins->skins[i].Get() == shown) return static_cast<int>(i);
    }
    return -1;
  }
  static GunSave& Record(Gun::Type type) { return *Var::save->arsenal.GetGunData(type); }
};

TEST_F(UIInventoryTest, AGunAndASkinChosenAreSavedOnClose) {
  Record(VSS).skins = {2, 4};
  UIInventory* screen = Open();
  EXPECT_EQ(Grid(), (std::vector<Gun::Type>{AWP, VSS}));
  EXPECT_EQ(screen->PreviewData()->type, AWP);
  EXPECT_FALSE(Top().skins->ActiveSelf()) << "the AWP owns no skin";
  Touch(Top(), "Grid/Cell_2");
  EXPECT_EQ(Grid(), (std::vector<Gun::Type>{VSS, AWP}));
  EXPECT_EQ(screen->PreviewData()->type, VSS);
  EXPECT_EQ(Top().weaponName->GetText(), "VSS");
  ASSERT_TRUE(Top().skins->ActiveSelf());
  Touch(Top(), "Skins/Right");
  EXPECT_EQ(Record(VSS).selected_skin, 2);
  EXPECT_EQ(PreviewSkin(*screen), 2);
  EXPECT_NE(SaveOnDisk().arsenal.selected_guns[Cat::Sniper], VSS) << "not before the close";

  Touch(Top(), "Close");
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Top().GetGameObject()->ActiveSelf());
  SaveData disk = SaveOnDisk();
  EXPECT_EQ(disk.arsenal.selected_guns[Cat::Sniper], VSS);
  EXPECT_EQ(disk.arsenal.GetGunData(VSS)->selected_skin, 2);
}

// Looking changes nothing: neither closing nor tapping the chosen gun writes the save.
TEST_F(UIInventoryTest, NothingIsSavedWhenNothingChanged) {
  for (const char* close : {"Close", "Grid/Cell_1"}) {
    SCOPED_TRACE(close);
    Var::save->cash = 777;  // in memory only
    UIInventory* screen = Open();
    Touch(Top(), "Tabs/Assault");
    Touch(Top(), "Tabs/Sniper");
    Touch(Top(), close);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(screen->IsDirty());
    EXPECT_NE(SaveOnDisk().cash, 777);
  }
}

// Whatever the save says, the screen chooses only among the unlocked guns and the owned skins,
// and the mended choice is kept on close.
TEST_F(UIInventoryTest, ALockedGunOrASkinNotOwnedIsNeverSelected) {
  Var::save->arsenal.SelectGunForCategory(Cat::Sniper, Gun::Type::WA2000);
  ASSERT_FALSE(Var::save->arsenal.IsUnlocked(Gun::Type::WA2000));
  Record(AWP).skins = {3};
  Record(AWP).selected_skin = 5;
  UIInventory* screen = Open();
  EXPECT_EQ(Grid(), (std::vector<Gun::Type>{AWP, VSS}));
  EXPECT_EQ(Var::save->arsenal.selected_guns[Cat::Sniper], AWP);
  EXPECT_EQ(PreviewSkin(*screen), 0) << "the base look";
  EXPECT_EQ(Record(AWP).selected_skin, 0);
  Touch(Top(), "Close");
  SaveData disk = SaveOnDisk();
  EXPECT_EQ(disk.arsenal.selected_guns[Cat::Sniper], AWP);
  EXPECT_EQ(disk.arsenal.GetGunData(AWP)->selected_skin, 0);

  // A locked gun among the cells' taps (a save changed behind the screen) is not chosen either.
  screen = Open();
  Record(VSS).unlocked = false;
  Touch(Top(), "Grid/Cell_2");
  EXPECT_EQ(Var::save->arsenal.selected_guns[Cat::Sniper], AWP);
}

// Skins 3 and 1, in that order, with 1 chosen: next gives the base look, then 3; previous from the
// base look gives 1. One step per tap, also on a screen opened a second time.
TEST_F(UIInventoryTest, TheSkinArrowsStepThroughTheOwnedSkinsAndTheBaseLook) {
  Record(AWP).skins = {3, 1};
  Record(AWP).selected_skin = 1;
  Open();
  Touch(Top(), "Close");
  UIInventory* screen = Open();
  std::vector<int> seen;
  for (const char* arrow : {"Skins/Right", "Skins/Right", "Skins/Left", "Skins/Left"}) {
    Touch(Top(), arrow);
    seen.push_back(Record(AWP).selected_skin);
    EXPECT_EQ(PreviewSkin(*screen), seen.back());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 3, 0, 1}));
}

// A category without an unlocked gun has its tab locked; tapping it shows empty cells under its
// title. The level's category opens selected.
TEST_F(UIInventoryTest, ALockedTabShowsEmptyCellsUnderItsTitle) {
  Open();
  const auto* sniper =
      Top().GetTransform()->Find("Tabs/Sniper")->GetComponent<UIInventoryTabItem>();
  auto* assault = Top().GetTransform()->Find("Tabs/Assault")->GetComponent<UIInventoryTabItem>();
  EXPECT_TRUE(sniper->IsSelected());
  EXPECT_EQ(Top().groupTitle->GetText(), "SNIPER RIFLES");
  EXPECT_TRUE(assault->IsLocked());
  Touch(Top(), "Tabs/Assault");
  EXPECT_FALSE(assault->IsSelected()) << "a locked tab never looks selected";
  EXPECT_FALSE(sniper->IsSelected());
  EXPECT_EQ(Top().groupTitle->GetText(), "ASSAULT RIFLES");
  EXPECT_TRUE(Grid().empty());
  EXPECT_EQ(The::UI->GetPanel<UIInventory>(UI::Inventory)->PreviewData()->type, AWP)
      << "the preview keeps the last gun";
  for (int i = 0; i < Top().inventory->ChildCount(); ++i)
    EXPECT_TRUE(Cell(i)->empty->ActiveSelf());
}

// A gun with attachments for stability, damage and a silencer shows two rows: damage, then
// stability.
TEST_F(UIInventoryTest, TheStatRowsFollowTheStatOrderAndLeaveTheSilencerOut) {
  std::vector<std::string> fitted;
  for (Upgrade::Type type :
       {Upgrade::Type::Stability, Upgrade::Type::Damage, Upgrade::Type::Silencer}) {
    const AttachmentsData::Data* entry = The::Resources->GetAttachment(AWP, type);
    ASSERT_NE(entry, nullptr) << static_cast<int>(type);
    fitted.push_back(entry->id);
  }
  Record(AWP).attachments = fitted;
  Open();
  std::vector<std::string> rows;
  for (const eng::Transform* row : Top().stats->Children()) {
    if (row->GetGameObject()->ActiveSelf())
      rows.push_back(row->GetComponent<UIInventoryItemStat>()->nameText->GetText());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"DAMAGE", "STABILITY"}));
}

}  // namespace
