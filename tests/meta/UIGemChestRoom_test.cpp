#include "meta/UIGemChestRoom.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "input/Touch.h"
#include "meta/MetaScreenFixture.h"
#include "meta/UIChestRoomNewGun.h"
#include "meta/UIGemChestRoomSuitcase.h"
#include "meta/UIGemChestRoomTopUI.h"
#include "meta/UIGemShop.h"
#include "meta/UIWeaponToUnlock.h"
#include "monetization/TelvKitApp.h"

namespace {

constexpr int kCaseFinger = 8;

class UIGemChestRoomTest : public test::MetaScreenFixture {
 protected:
  eng::Json Remote() const override { return remote; }

  UIGemChestRoom* Open() {
    The::UI->ShowAndReturn(UI::GemChestRoom);
    UIGemChestRoom* room = The::UI->GetPanel<UIGemChestRoom>(UI::GemChestRoom);
    for (int i = 0; i < 300 && room->GetGameObject()->ActiveSelf() && !room->CanCollect(); ++i)
      StepFrames(1);
    return room;
  }

  static UIGemChestRoomSuitcase* Case(const UIGemChestRoom& room, int index) {
    return room.suitcases[static_cast<size_t>(index)].Get();
  }

  void TapCase(const UIGemChestRoom& room, int index) {
    const eng::Vector3 p = UIChestRoomBase::PerspectiveCamera()->WorldToScreenPoint(
        Case(room, index)->GetTransform()->Position());
    eng::Touch::SetFinger(kCaseFinger, eng::Vector2(p.x, p.y));
    StepFrames(1);
    eng::Touch::LiftFinger(kCaseFinger);
    StepFrames(1);
  }

  // Steps until every flying part has landed.
  void Land() { StepSeconds(3); }

  static bool PopupOpen(const UIGemChestRoom& room) {
    return room.Top() != nullptr && room.Top()->newGunUI->IsOpen();
  }

  eng::Json remote = eng::Json::object();
};

// The six cases: even ones cost cash, odd ones gems, each at its price step with its parts, the
// prices shortened to thousands; the cash and gem cases draw among the steps the player can pay
// (strictly below the balance), or among all when none is.
TEST_F(UIGemChestRoomTest, CasesArePricedByTheirStep) {
  struct Balance {
    int cash;
    int gems;
    std::set<int> cashSteps;
    std::set<int> gemSteps;
  };
  for (const Balance& c : {Balance{250, 25, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
                           Balance{251, 26, {0}, {0}}, Balance{1501, 91, {0, 1, 2}, {0, 1, 2}},
                           Balance{100000, 1000, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}}}) {
    SCOPED_TRACE(testing::Message() << "cash " << c.cash << " gems " << c.gems);
    Var::save->cash = c.cash;
    Var::save->gems = c.gems;
    std::set<int> cashSteps;
    std::set<int> gemSteps;
    for (int visit = 0; visit < 40; ++visit) {
      UIGemChestRoom* room = Open();
      cashSteps.insert(room->Purchases()[0]);
      gemSteps.insert(room->Purchases()[1]);
      room->Hide();
      StepFrames(1);
    }
    EXPECT_EQ(cashSteps, c.cashSteps);
    EXPECT_EQ(gemSteps, c.gemSteps);
  }
  Var::save->cash = 0;
  const UIGemChestRoom* room = Open();
  for (int i = 0; i < 6; ++i) {
    const UIGemChestRoomSuitcase* suitcase = Case(*room, i);
    const UIGemChestRoom::Slot& slot = room->Cases().slots[static_cast<size_t>(i)];
    const size_t step = static_cast<size_t>(room->Purchases()[static_cast<size_t>(i)]);
    EXPECT_EQ(suitcase->IsGems(), i % 2 == 1);
    EXPECT_EQ(suitcase->GetPrice(), slot.costs[step]);
    EXPECT_EQ(suitcase->GetReward(), slot.rewards[step]);
    EXPECT_EQ(suitcase->reward->GetText(), "+" + std::to_string(slot.rewards[step]));
    EXPECT_EQ(suitcase->indexToSave, i);
  }
  const UIGemChestRoom::Config config;
  EXPECT_EQ(config.slots[3].costs.size(), 7u);
  EXPECT_EQ(config.slots[4].costs.back(), 170000);
  Case(*room, 4)->Set(config.slots[4], 5, false, nullptr);
  EXPECT_EQ(Case(*room, 4)->cost->GetText(), "170K");
  Case(*room, 2)->Set(config.slots[2], 0, false, nullptr);
  EXPECT_EQ(Case(*room, 2)->cost->GetText(), "7.5K");
}

// Paying a case takes its price and adds its parts; at the requirement the gun of the table is
// unlocked (saved at once) and the requirement taken from the parts, the popup opens once the
// flying parts land, and closing it offers the next gun of the table.
TEST_F(UIGemChestRoomTest, TheEpicGunUnlocksAtItsRequirement) {
  Var::save->arsenal.epic_parts = 48;
  Var::save->gems = 100000;
  UIGemChestRoom* room = Open();
  ASSERT_TRUE(room->CanCollect());
  EXPECT_EQ(room->GunToBuild(), Gun::Type::Railgun);
  EXPECT_EQ(room->Required(), 50);
  ASSERT_NE(room->Outline(), nullptr);
  EXPECT_EQ(room->partsCollected->GetText(), "PARTS COLLECTED: 48/50");
  const int price = Case(*room, 3)->GetPrice();
  const int parts = Case(*room, 3)->GetReward();
  TapCase(*room, 3);
  EXPECT_EQ(Var::save->gems, 100000 - price);
  EXPECT_FALSE(Case(*room, 3)->CanBeOpened());
  EXPECT_TRUE(Var::save->arsenal.IsUnlocked(Gun::Type::Railgun));
  EXPECT_EQ(Var::save->arsenal.epic_parts, 48 + parts - 50);
  EXPECT_TRUE(SaveOnDisk().arsenal.IsUnlocked(Gun::Type::Railgun));
  EXPECT_FALSE(room->CanCollect());
  // More parts before the popup closes take no second requirement.
  room->AddParts(100);
  EXPECT_EQ(Var::save->arsenal.epic_parts, 48 + parts - 50 + 100);
  Land();
  EXPECT_TRUE(PopupOpen(*room));
  EXPECT_EQ(room->Top()->newGunUI->weaponName->GetText(), "Railgun");
  Tap(*room->Top()->newGunUI, "Exit");
  StepFrames(2);
  // The next gun, SciFiRoundRifle at 100, is met by what is left at once.
  EXPECT_TRUE(Var::save->arsenal.IsUnlocked(Gun::Type::SciFiRoundRifle));
  EXPECT_EQ(Var::save->arsenal.epic_parts, 48 + parts - 50 + 100 - 100);
  EXPECT_TRUE(PopupOpen(*room));
  Tap(*room->Top()->newGunUI, "Exit");
  StepFrames(2);
  EXPECT_EQ(room->GunToBuild(), Gun::Type::SciFiLauncher);
  EXPECT_EQ(room->Required(), 200);
  EXPECT_TRUE(room->CanCollect());
  EXPECT_FALSE(PopupOpen(*room));
}

// A case the player cannot pay opens the shop on the missing amount and blocks the room; closing
// the shop lets taps in again without opening the case.
TEST_F(UIGemChestRoomTest, ACaseThePlayerCannotPayOpensTheShop) {
  Var::save->cash = 100;
  UIGemChestRoom* room = Open();
  ASSERT_TRUE(room->CanCollect());
  const int price = Case(*room, 0)->GetPrice();
  TapCase(*room, 0);
  EXPECT_EQ(Var::save->cash, 100);
  EXPECT_TRUE(Case(*room, 0)->CanBeOpened());
  EXPECT_FALSE(room->CanCollect());
  EXPECT_TRUE(room->blocker->ActiveSelf());
  UIGemShop* shop = The::Shop.Get();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->GetGameObject()->ActiveInHierarchy());
  EXPECT_GT(price, 100);
  shop->OnExit();
  StepFrames(2);
  EXPECT_TRUE(room->CanCollect());
  EXPECT_FALSE(room->blocker->ActiveSelf());
}

// The advertisement gives the remote number of parts once and hides its button; a negative
// number gives none.
TEST_F(UIGemChestRoomTest, TheAdvertisementGivesItsParts) {
  for (const int reward : {3, -4}) {
    SCOPED_TRACE(reward);
    remote = {{"epic_chest_room_parts_ad_rewards", reward}};
    NewProcess();
    StartStore();
    Unlock(Gun::Type::AWP);
    Var::save->arsenal.epic_parts = 0;
    UIGemChestRoom* room = Open();
    EXPECT_EQ(room->adValue->GetText(), "+" + std::to_string(std::max(0, reward)));
    WaitForAd(TelvKitApp::kRewardedEpicPartsOffer);
    StepSeconds(1);
    Tap(*room, "WatchAd");
    Tap(*room, "WatchAd");
    StepSeconds(3);
    EXPECT_EQ(Var::save->arsenal.epic_parts, std::max(0, reward));
    room->OnAdWatch();
    EXPECT_EQ(Var::save->arsenal.epic_parts, std::max(0, reward));
    EXPECT_FALSE(room->watchAd->GetGameObject()->ActiveSelf());
  }
}

struct TableCase {
  const char* table;
  Gun::Type gun;
  int required;
  bool hides;
};

class UIGemChestRoomTableTest : public UIGemChestRoomTest,
                                public testing::WithParamInterface<TableCase> {
 protected:
  eng::Json Remote() const override {
    return {{"epic_chest_room_guns", GetParam().table},
            {"epic_chest_room_coming_soon_requirement", 0}};
  }
};

// A table that cannot be read closes the room and stops its set-up there; a gun the registry does
// not know and a requirement below 1 are passed over; with nothing left the room sells toward the
// coming-soon requirement (the built-in 100 for one below 1) and unlocks nothing.
TEST_P(UIGemChestRoomTableTest, TheTableChoosesTheGun) {
  const eng::LogCapture log;
  Var::save->arsenal.epic_parts = 500;
  bool closed = false;
  The::UI->ShowAndReturn(UI::GemChestRoom, [&closed] { closed = true; });
  StepSeconds(2);
  const UIGemChestRoom* room = The::UI->GetPanel<UIGemChestRoom>(UI::GemChestRoom);
  EXPECT_EQ(closed, GetParam().hides);
  EXPECT_EQ(room->GetGameObject()->ActiveSelf(), !GetParam().hides);
  if (GetParam().hides) {
    EXPECT_TRUE(log.Contains("Could not parse gun table!", eng::LogLevel::Error));
    EXPECT_TRUE(room->Purchases().empty()) << "the set-up went on after the room closed";
    EXPECT_FALSE(UIChestRoomBase::PerspectiveCamera()->GetGameObject()->ActiveSelf());
    return;
  }
  EXPECT_EQ(room->Required(), GetParam().required);
  if (GetParam().gun == Gun::Type::None) {
    EXPECT_TRUE(room->comingSoon->ActiveSelf());
    EXPECT_FALSE(room->weaponPrize->ActiveSelf());
    EXPECT_EQ(Var::save->arsenal.epic_parts, 500);
  } else {
    EXPECT_TRUE(Var::save->arsenal.IsUnlocked(GetParam().gun));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UIGemChestRoomTableTest,
    testing::Values(TableCase{"not a table", Gun::Type::None, 0, true},
                    TableCase{R"({"data": [{"gun": 9999, "requirement": 5}, {"gun": 3002,
                                 "requirement": 0}, {"gun": 2005, "requirement": 20}]})",
                              Gun::Type::SciFiLauncher, 20, false},
                    TableCase{R"({"data": [{"gun": 9999, "requirement": 5}]})", Gun::Type::None,
                              100, false},
                    TableCase{R"({"data": []})", Gun::Type::None, 100, false}),
    test::CaseName<TableCase>);

}  // namespace
