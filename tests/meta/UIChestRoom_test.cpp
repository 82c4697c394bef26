#include "meta/UIChestRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "meta/UIChestRoomSuitcase.h"
#include "meta/UIChestRoomTop.h"
#include "meta/UIWeaponToUnlock.h"
#include "monetization/TelvKitApp.h"
#include "services/PublisherSdkAds.h"

namespace {

using Reward = UIChestRoom::Reward;
using Types = UICurrencies::Types;

constexpr int kTapFinger = 7;
// VSS, the first gun of the built-in unlockables, is built from six parts.
constexpr int kVssParts = 6;

class UIChestRoomTest : public test::MetaScreenFixture {
 protected:
  eng::Json Remote() const override { return remote; }

  // The room as the pre-level chain opens it, once its prizes are drawn and the dealer lets taps
  // in.
  UIChestRoom* Open() {
    The::UI->ShowAndReturn(UI::ChestRoom);
    UIChestRoom* room = The::UI->GetPanel<UIChestRoom>(UI::ChestRoom);
    for (int i = 0; i < 300 && !(room->IsReady() && room->CanCollect()); ++i)
      StepFrames(1);
    EXPECT_TRUE(room->IsReady() && room->CanCollect());
    return room;
  }

  static UIChestRoomSuitcase* Suitcase(const UIChestRoom& room, int index) {
    const eng::Transform* at = room.room->GetTransform()->Find("Suitcase_" + std::to_string(index));
    return at != nullptr ? at->GetComponent<UIChestRoomSuitcase>() : nullptr;
  }

  // A finger on the suitcase where the room's camera shows it, then lifted.
  void TapCase(const UIChestRoom& room, int index) {
    const UIChestRoomSuitcase* suitcase = Suitcase(room, index);
    ASSERT_NE(suitcase, nullptr) << index;
    const eng::Vector3 p = UIChestRoomBase::PerspectiveCamera()->WorldToScreenPoint(
        suitcase->GetTransform()->Position());
    eng::Touch::SetFinger(kTapFinger, eng::Vector2(p.x, p.y));
    StepFrames(1);
    eng::Touch::LiftFinger(kTapFinger);
    StepFrames(1);
  }

  // Taps the key advertisement twice and lets it play out.
  void WatchKeysAd(const UIChestRoom& room, const char* placement) {
    WaitForAd(placement);
    StepSeconds(1);
    ASSERT_NE(room.AdButton(), nullptr);
    ASSERT_TRUE(room.AdButton()->GetGameObject()->ActiveInHierarchy());
    Tap(*room.AdButton(), "");
    Tap(*room.AdButton(), "");
    StepSeconds(3);
  }

  static int Paid(const std::vector<Reward>& rewards, size_t count, Types currency) {
    int sum = 0;
    for (size_t i = 0; i < count && i < rewards.size(); ++i) {
      if (!rewards[i].parts && rewards[i].currency == currency) sum += rewards[i].value;
    }
    return sum;
  }

  static std::vector<int> Codes(const std::vector<Reward>& rewards) {
    std::vector<int> codes;
    for (const Reward& r : rewards)
      codes.push_back(r.reward);
    return codes;
  }

  eng::Json remote = eng::Json::object();
};

// The prizes of a visit follow one of the fourteen orders (one of the two first-visit orders on a
// first visit), each cash prize its tier plus 0 to 20 in steps of 5, each gem prize an amount of
// the gem table, each part a different one; the same seed draws the same visit.
TEST_F(UIChestRoomTest, PrizesOfAVisitFollowAnOrderAndTheSeed) {
  const UIChestRoom::Tables tables = UIChestRoom::Tables::FromConfig();
  const std::vector<int> cash{25, 50, 75, 125, 200, 250, 350, 500};
  EXPECT_EQ(tables.cash, cash);
  for (const bool firstVisit : {false, true}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " first " << firstVisit);
      eng::Random::InitState(seed);
      const std::vector<Reward> rewards =
          UIChestRoom::GenerateRewards(tables, firstVisit, {0, 1, 2, 3, 4, 5}, nullptr);
      eng::Random::InitState(seed);
      EXPECT_EQ(
          Codes(UIChestRoom::GenerateRewards(tables, firstVisit, {0, 1, 2, 3, 4, 5}, nullptr)),
          Codes(rewards));
      ASSERT_EQ(rewards.size(), 6u);
      std::array<int, 6> order{};
      std::transform(rewards.begin(), rewards.end(), order.begin(),
                     [](const Reward& r) { return r.reward; });
      if (firstVisit) {
        EXPECT_NE(std::find(UIChestRoom::first_visit_config.begin(),
                            UIChestRoom::first_visit_config.end(), order),
                  UIChestRoom::first_visit_config.end());
      } else {
        EXPECT_NE(
            std::find(UIChestRoom::reward_config.begin(), UIChestRoom::reward_config.end(), order),
            UIChestRoom::reward_config.end());
      }
      std::set<int> parts;
      for (const Reward& r : rewards) {
        if (r.parts) {
          EXPECT_GE(r.reward, 5);
          EXPECT_TRUE(parts.insert(r.value).second) << "part " << r.value << " twice";
        } else if (r.currency == Types::Gems) {
          EXPECT_LE(r.reward, 4);
          EXPECT_TRUE(r.value == 15 || r.value == 10 || r.value == 5) << r.value;
        } else {
          const int extra = r.value - cash[static_cast<size_t>(r.reward)];
          EXPECT_TRUE(extra >= 0 && extra <= 20 && extra % 5 == 0) << r.value;
        }
      }
      if (firstVisit) {
        EXPECT_EQ(parts.size(), 2u);
      }
    }
  }
  // Seed 7's ordinary visit, pinned: the draws come in one fixed order.
  eng::Random::InitState(7);
  std::vector<std::string> pinned;
  for (const Reward& r : UIChestRoom::GenerateRewards(tables, false, {0, 1, 2, 3, 4, 5}, nullptr))
    pinned.push_back(r.parts
                         ? "part " + std::to_string(r.value)
                         : std::to_string(r.value) + (r.currency == Types::Gems ? " gems" : ""));
  EXPECT_EQ(pinned, (std::vector<std::string>{"130", "65", "210", "90", "part 5", "part 3"}));
}

// With no part left, part codes pay cash tiers 5 to 7.
TEST_F(UIChestRoomTest, PartCodesPayCashWithoutParts) {
  const UIChestRoom::Tables tables = UIChestRoom::Tables::FromConfig();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    eng::Random::InitState(seed);
    for (const Reward& r : UIChestRoom::GenerateRewards(tables, false, {}, nullptr)) {
      EXPECT_FALSE(r.parts);
      if (r.reward >= 5) {
        EXPECT_EQ(r.currency, Types::Cash);
        EXPECT_GE(r.value, tables.cash[static_cast<size_t>(r.reward)]);
      }
    }
  }
}

struct TablesCase {
  eng::Json remote;
  std::vector<int> cash;
  int extra;
  bool gems;
};

class UIChestRoomTablesTest : public UIChestRoomTest,
                              public testing::WithParamInterface<TablesCase> {
 protected:
  eng::Json Remote() const override { return GetParam().remote; }
};

// A cash list short of the eight tiers (or unreadable, or negative) and an extra-cash range below
// 1 fall back to the built-in values; gem lists of different lengths give no gems.
TEST_P(UIChestRoomTablesTest, RemoteTablesFallBackWhenUnusable) {
  const UIChestRoom::Tables tables = UIChestRoom::Tables::FromConfig();
  EXPECT_EQ(tables.cash, GetParam().cash);
  EXPECT_EQ(tables.extraCashMax, GetParam().extra);
  bool anyGems = false;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    eng::Random::InitState(seed);
    for (const Reward& r : UIChestRoom::GenerateRewards(tables, false, {}, nullptr)) {
      anyGems = anyGems || r.currency == Types::Gems;
      const int extra = r.value - tables.cash[static_cast<size_t>(r.reward)];
      if (r.currency == Types::Cash) {
        EXPECT_LT(extra, 5 * tables.extraCashMax);
      }
    }
  }
  EXPECT_EQ(anyGems, GetParam().gems);
}

const std::vector<int> kBuiltInCash{25, 50, 75, 125, 200, 250, 350, 500};

INSTANTIATE_TEST_SUITE_P(
    Tables, UIChestRoomTablesTest,
    testing::Values(TablesCase{{{"chest_room_cash_rewards", "1,2,3,4,5,6,7,8"},
                                {"chest_room_extra_cash_rng_max", 2}},
                               {1, 2, 3, 4, 5, 6, 7, 8},
                               2,
                               true},
                    TablesCase{{{"chest_room_cash_rewards", "10,20,30"}}, kBuiltInCash, 5, true},
                    TablesCase{{{"chest_room_cash_rewards", "a,b"}}, kBuiltInCash, 5, true},
                    TablesCase{
                        {{"chest_room_cash_rewards", "1,2,3,4,5,6,7,-8"}}, kBuiltInCash, 5, true},
                    TablesCase{{{"chest_room_extra_cash_rng_max", 0}}, kBuiltInCash, 5, true},
                    TablesCase{{{"chest_room_extra_cash_rng_max", -3}}, kBuiltInCash, 5, true},
                    TablesCase{{{"chest_room_gem_rewards", "15,10"}}, kBuiltInCash, 5, false}),
    test::CaseName<TablesCase>);

// Two keys open two suitcases; a closed one tapped without a key only shakes. Each of the two
// advertisements gives two keys once, however often it is tapped, so six suitcases open and no
// seventh; every prize is paid into the save as it is won, and the next button shows at the end.
TEST_F(UIChestRoomTest, SixSuitcasesWithTwoAdvertisements) {
  const int cash = Var::save->cash;
  const int gems = Var::save->gems;
  UIChestRoom* room = Open();
  const std::vector<Reward> prizes = room->Rewards();
  ASSERT_EQ(prizes.size(), 6u);
  EXPECT_EQ(room->KeysLeft(), 2);
  EXPECT_FALSE(room->AdButton()->GetGameObject()->ActiveInHierarchy());
  TapCase(*room, 0);
  TapCase(*room, 0);
  TapCase(*room, 3);
  EXPECT_EQ(room->Opened(), 2);
  EXPECT_EQ(room->KeysLeft(), 0);
  EXPECT_EQ(Var::save->cash, cash + Paid(prizes, 2, Types::Cash));
  EXPECT_EQ(Var::save->gems, gems + Paid(prizes, 2, Types::Gems));
  TapCase(*room, 5);
  EXPECT_EQ(room->Opened(), 2) << "a suitcase opened without a key";
  EXPECT_TRUE(Suitcase(*room, 5)->CanBeOpened());
  EXPECT_TRUE(room->noThanks->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(room->noThanks->IsInteractable());
  EXPECT_FALSE(room->nextButton->GetGameObject()->ActiveInHierarchy());

  WatchKeysAd(*room, TelvKitApp::kRewardedChestRoomKeys1);
  EXPECT_EQ(room->KeysLeft(), 2);
  EXPECT_EQ(room->AdsLeft(), 1);
  EXPECT_FALSE(room->noThanks->GetGameObject()->ActiveInHierarchy());
  room->OnWatched();
  EXPECT_EQ(room->KeysLeft(), 2) << "a second reward while keys are left";
  TapCase(*room, 1);
  TapCase(*room, 2);
  EXPECT_EQ(room->AdButton()->_adId, TelvKitApp::kRewardedChestRoomKeys2);
  WatchKeysAd(*room, TelvKitApp::kRewardedChestRoomKeys2);
  EXPECT_EQ(room->AdsLeft(), 0);
  TapCase(*room, 4);
  TapCase(*room, 5);
  EXPECT_EQ(room->Opened(), 6);
  EXPECT_EQ(room->KeysLeft(), 0);
  room->OnWatched();
  TapCase(*room, 3);
  EXPECT_EQ(room->Opened(), 6);
  EXPECT_EQ(Var::save->cash, cash + Paid(prizes, 6, Types::Cash));
  EXPECT_EQ(Var::save->gems, gems + Paid(prizes, 6, Types::Gems));
  EXPECT_EQ(SaveOnDisk().cash, Var::save->cash);
  EXPECT_TRUE(room->nextButton->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(room->AdButton()->GetGameObject()->ActiveInHierarchy());

  Tap(*room, "Next");
  EXPECT_FALSE(room->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(room->room->ActiveSelf());
  EXPECT_FALSE(room->Top()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(UIChestRoomBase::PerspectiveCamera()->GetGameObject()->ActiveSelf());
}

// A gun is built over several visits: each part is saved as it is won, a save that lists a part
// twice counts it once, and the last part unlocks the gun, stops the taps until the popup closes,
// and leaves the next visit to the next gun of the list.
TEST_F(UIChestRoomTest, AGunIsAssembledFromItsPartsAcrossVisits) {
  GunSave* vss = Var::save->arsenal.GetGunData(Gun::Type::VSS);
  ASSERT_NE(vss, nullptr);
  vss->unlocked_parts = {2, 2, 2};
  int visits = 0;
  for (; visits < 20 && !vss->unlocked; ++visits) {
    UIChestRoom* room = Open();
    EXPECT_EQ(room->GunToUnlock(), Gun::Type::VSS);
    ASSERT_NE(room->Outline(), nullptr);
    EXPECT_EQ(room->Outline()->PartCount(), kVssParts);
    EXPECT_EQ(room->progressText->GetText(),
              "PARTS COLLECTED " + std::to_string(vss->CountParts(kVssParts)) + "/6");
    for (const Reward& r : room->Rewards())
      EXPECT_FALSE(r.parts && r.value == 2) << "part 2 again";
    for (int i = 0; i < 2 && !vss->unlocked; ++i) {
      const int before = vss->CountParts(kVssParts);
      const Reward prize = room->Rewards()[static_cast<size_t>(room->Opened())];
      TapCase(*room, i);
      if (prize.parts) {
        EXPECT_EQ(vss->CountParts(kVssParts), before + 1);
        const SaveData disk = SaveOnDisk();
        const GunSave* saved = disk.arsenal.GetGunData(Gun::Type::VSS);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->CountParts(kVssParts), before + 1) << "a part won but not saved";
      }
    }
    if (vss->unlocked) {
      EXPECT_FALSE(room->CanCollect());
      EXPECT_TRUE(room->Top()->newGunPopup->IsOpen());
      EXPECT_TRUE(room->blocker->ActiveSelf());
      TapCase(*room, 4);
      EXPECT_TRUE(Suitcase(*room, 4)->CanBeOpened()) << "a tap got through the gun popup";
      Tap(*room->Top()->newGunPopup, "Exit");
      EXPECT_TRUE(room->CanCollect());
      StepSeconds(2);
      EXPECT_TRUE(room->weaponUnlocked->ActiveSelf());
    }
    room->Hide();
    StepFrames(2);
  }
  EXPECT_TRUE(vss->unlocked) << "not built in " << visits << " visits";
  EXPECT_GT(visits, 1);
  EXPECT_TRUE(SaveOnDisk().arsenal.IsUnlocked(Gun::Type::VSS));
  EXPECT_EQ(Var::GetNextUnlockableGun(), Gun::Type::Panzerfaust);
  EXPECT_EQ(Open()->GunToUnlock(), Gun::Type::Panzerfaust);
}

struct OutlineCase {
  const char* content;
  const char* log;
};

class UIChestRoomOutlineTest : public UIChestRoomTest,
                               public testing::WithParamInterface<OutlineCase> {};

// An outline that is missing, or has no part outline, turns the visit into a cash visit.
TEST_P(UIChestRoomOutlineTest, AnUnusableOutlineMakesACashVisit) {
  if (GetParam().content != nullptr) {
    WriteContent("Guns/UI_Gun_VSS", GetParam().content);
  } else {
    std::filesystem::remove(DataFolder().string() + "-content/Guns/UI_Gun_VSS.json");
  }
  const eng::LogCapture log;
  const UIChestRoom* room = Open();
  EXPECT_TRUE(log.Contains(GetParam().log, eng::LogLevel::Error));
  EXPECT_EQ(room->GunToUnlock(), Gun::Type::None);
  EXPECT_EQ(room->Rewards().size(), 6u);
  for (const Reward& r : room->Rewards())
    EXPECT_FALSE(r.parts);
  EXPECT_FALSE(room->weaponPrize->ActiveSelf());
  EXPECT_TRUE(room->cashPrize->ActiveSelf());
  EXPECT_EQ(room->bestCashValue->GetText(), "+" + std::to_string(room->BestCash()));
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, UIChestRoomOutlineTest,
    testing::Values(OutlineCase{nullptr, "COULD NOT LOAD GUN VSS UI"},
                    OutlineCase{
                        R"({"name": "UI_Gun_VSS", "components": [{"type": "RectTransform"}]})",
                        "Could not load outline!"},
                    OutlineCase{R"({"name": "UI_Gun_VSS", "components": [{"type": "RectTransform"},
                                   {"type": "UIWeaponToUnlock"}]})",
                                "Could not load outline!"}),
    test::CaseName<OutlineCase>);

// With every listed gun unlocked the visit pays cash only and shows the best cash prize.
TEST_F(UIChestRoomTest, AllGunsUnlockedGivesACashVisit) {
  for (const Gun::Type gun : {Gun::Type::VSS, Gun::Type::Panzerfaust, Gun::Type::AK47})
    Unlock(gun);
  const UIChestRoom* room = Open();
  EXPECT_EQ(room->GunToUnlock(), Gun::Type::None);
  EXPECT_TRUE(room->cashPrize->ActiveSelf());
  for (const Reward& r : room->Rewards())
    EXPECT_FALSE(r.parts);
}

}  // namespace
