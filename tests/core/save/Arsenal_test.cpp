/*
 * Checks the Arsenal record that a save holds: guns with their fitted attachments, owned
 * attachments with levels, and the selected gun per category. Fitted and owned are separate:
 * CheckGun adds a locked record with fitted ids but no ownership, and UnlockGun adds the ownership
 * and selects the gun. The fixture loads real gun data from the shipped content, so expectations
 * are taken from each gun's initialSlots where possible. The last test fixes the JSON keys and
 * enum numbers that stored saves depend on.
 */
#include "core/save/Arsenal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Serializer.h"
#include "player/GunData.h"
#include "support/EngineTest.h"

namespace {

class ArsenalTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The content has to be in place before the loads below, which look the guns up by path.
    Restart(ShippedContent());
    awp = eng::Resources::Load<GunData>("Data/Guns/AWP");
    vss = eng::Resources::Load<GunData>("Data/Guns/VSS");
    m4a1 = eng::Resources::Load<GunData>("Data/Guns/M4A1");
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // these pointers without checking them.
    ASSERT_NE(awp, nullptr);
    ASSERT_NE(vss, nullptr);
    ASSERT_NE(m4a1, nullptr);
  }

  const GunData* awp = nullptr;
  const GunData* vss = nullptr;
  const GunData* m4a1 = nullptr;
  Arsenal arsenal;
};

TEST_F(ArsenalTest, CheckGunAddsOneLockedRecordThatOwnsNothing) {
  arsenal.CheckGun(*awp);
  // The second call finds the record of the first and must not add another.
  arsenal.CheckGun(*awp);
  ASSERT_EQ(arsenal.guns.size(), 1u);
  EXPECT_TRUE(arsenal.HasGun(Gun::Type::AWP));
  EXPECT_FALSE(arsenal.IsUnlocked(Gun::Type::AWP));
  EXPECT_EQ(arsenal.guns[0].attachments, awp->initialSlots);
  EXPECT_TRUE(arsenal.attachments.empty());
  for (const std::string& id : awp->initialSlots) {
    // Level -1 means not owned, while 0 is owned without upgrades. A fitted id can be used even
    // though it is not owned.
    EXPECT_EQ(arsenal.GetAttachmentLevel(id), -1) << id;
    EXPECT_TRUE(arsenal.CanUseUpgrade(Gun::Type::AWP, id)) << id;
  }
  EXPECT_FALSE(arsenal.HasGun(Gun::Type::M4A1));
  EXPECT_FALSE(arsenal.IsUnlocked(Gun::Type::M4A1));
  EXPECT_FALSE(arsenal.CanUseUpgrade(Gun::Type::M4A1, "m4a1_basic_mag"));
  EXPECT_FALSE(arsenal.CanUseUpgrade(Gun::Type::AWP, "awp_silencer"));
}

TEST_F(ArsenalTest, UnlockingALockedRecordOwnsItsInitialAttachmentsAndSelectsIt) {
  arsenal.CheckGun(*vss);
  // A record that changed since it was added keeps its own fitted list.
  arsenal.GetGunData(Gun::Type::VSS)->RemoveAttachment("vss_basic_zoom");
  arsenal.UnlockAttachment("vss_basic_mag");
  // Owned at level 2 before the gun is unlocked, so an unlock that started every initial
  // attachment at 0 would be noticed below.
  arsenal.UpgradeAttachment("vss_basic_mag", 2);

  arsenal.UnlockGun(Gun::Type::VSS, *vss);

  EXPECT_TRUE(arsenal.IsUnlocked(Gun::Type::VSS));
  const std::vector<std::string>& fitted = arsenal.GetGunData(Gun::Type::VSS)->attachments;
  // The unlock grants ownership of the zoom but does not fit it again.
  EXPECT_EQ(std::count(fitted.begin(), fitted.end(), "vss_basic_zoom"), 0);
  for (const std::string& id : vss->initialSlots)
    EXPECT_TRUE(arsenal.HasAttachment(id)) << id;
  EXPECT_EQ(arsenal.GetAttachmentLevel("vss_basic_zoom"), 0);
  EXPECT_EQ(arsenal.GetAttachmentLevel("vss_basic_mag"), 2);
  // An equal size shows that the magazine, which was already owned, did not get a second entry.
  EXPECT_EQ(arsenal.attachments.size(), vss->initialSlots.size());
  EXPECT_EQ(arsenal.GetSelectedGun(Gun::Category::Sniper), Gun::Type::VSS);
}

TEST_F(ArsenalTest, UnlockingAnUnlockedGunChangesNothing) {
  arsenal.UnlockGun(Gun::Type::VSS, *vss);
  // Another gun is selected first; if the repeated unlock selected the VSS again, both checks
  // below would fail.
  arsenal.SelectGunForCategory(Gun::Category::Sniper, Gun::Type::AWP);
  const Arsenal before = arsenal;
  arsenal.UnlockGun(Gun::Type::VSS, *vss);
  EXPECT_EQ(arsenal, before);
  EXPECT_EQ(arsenal.GetSelectedGun(Gun::Category::Sniper), Gun::Type::AWP);
}

TEST_F(ArsenalTest, UnlockingAGunWithoutRecordAddsItUnlocked) {
  arsenal.UnlockGun(Gun::Type::M4A1, *m4a1);
  ASSERT_EQ(arsenal.guns.size(), 1u);
  EXPECT_TRUE(arsenal.guns[0].unlocked);
  EXPECT_EQ(arsenal.guns[0].type, Gun::Type::M4A1);
  // Without an existing record the fitted list is copied from the gun data.
  EXPECT_EQ(arsenal.guns[0].attachments, m4a1->initialSlots);
  EXPECT_EQ(arsenal.GetAttachmentLevel("m4a1_basic_mag"), 0);
  EXPECT_EQ(arsenal.GetSelectedGun(Gun::Category::Assault), Gun::Type::M4A1);
}

TEST_F(ArsenalTest, AMissingSelectionStoresTheCategoryDefault) {
  const struct {
    Gun::Category category;
    Gun::Type gun;
  } cases[] = {{Gun::Category::Sniper, Gun::Type::AWP},
               {Gun::Category::Assault, Gun::Type::M4A1},
               {Gun::Category::Explosive, Gun::Type::Bazooka},
               {Gun::Category::Invalid, Gun::Type::AWP},
               {static_cast<Gun::Category>(42), Gun::Type::AWP}};
  for (const auto& c : cases) {
    EXPECT_EQ(arsenal.GetSelectedGun(c.category), c.gun);
    // The getter also writes: asking for a category without a selection stores the default under
    // that category, including the invalid value and the undefined number 42.
    ASSERT_TRUE(arsenal.selected_guns.ContainsKey(c.category));
    EXPECT_EQ(arsenal.selected_guns[c.category], c.gun);
  }
  // Stored even though none of these guns has a record.
  EXPECT_TRUE(arsenal.guns.empty());
  arsenal.SelectGunForCategory(Gun::Category::Sniper, Gun::Type::VSS);
  EXPECT_EQ(arsenal.GetSelectedGun(Gun::Category::Sniper), Gun::Type::VSS);
  // Selecting the VSS replaced the sniper entry, so the five categories asked above still make
  // five entries.
  EXPECT_EQ(arsenal.selected_guns.Count(), 5u);
}

TEST_F(ArsenalTest, AttachmentsAreOwnedOnceAndComparedExactly) {
  arsenal.UnlockAttachment("awp_basic_mag");
  arsenal.UpgradeAttachment("awp_basic_mag", 1);
  // Unlocking again must not put the level back to 0.
  arsenal.UnlockAttachment("awp_basic_mag");
  ASSERT_EQ(arsenal.attachments.size(), 1u);
  EXPECT_EQ(arsenal.GetAttachmentLevel("awp_basic_mag"), 1);
  EXPECT_EQ(arsenal.GetAttachmentLevel("AWP_Basic_Mag"), -1);
  EXPECT_FALSE(arsenal.HasAttachment("AWP_BASIC_MAG"));
  EXPECT_EQ(arsenal.GetAttachment("awp_basic_mag")->level, 1);
  EXPECT_EQ(arsenal.GetAttachment("awp_silencer"), nullptr);

  // Upgrading something that is not owned does nothing; in particular it does not grant it.
  arsenal.UpgradeAttachment("awp_silencer", 1);
  EXPECT_FALSE(arsenal.HasAttachment("awp_silencer"));
  EXPECT_EQ(arsenal.GetAttachmentLevel("awp_silencer"), -1);
}

TEST_F(ArsenalTest, AnUpgradeNeverWrapsALevelFromATamperedSave) {
  // Put straight into the list to start at the limit: INT_MAX plus 1 has to stay INT_MAX.
  arsenal.attachments.push_back({"awp_basic_mag", INT_MAX});
  arsenal.UpgradeAttachment("awp_basic_mag", 1);
  EXPECT_EQ(arsenal.GetAttachmentLevel("awp_basic_mag"), INT_MAX);
}

TEST_F(ArsenalTest, TheRecordKeepsItsJsonKeys) {
  arsenal.UnlockGun(Gun::Type::M4A1, *m4a1);
  arsenal.UpgradeAttachment("m4a1_basic_mag", 2);
  arsenal.epic_parts = 7;
  const eng::Json json = eng::ToJson(arsenal);
  // Maps are stored as two parallel arrays, and enums as numbers: 2 is the assault category and
  // 1002 the M4A1. Renumbering either enum would change what existing saves mean.
  EXPECT_EQ(json["selected_guns"]["m_keys"], eng::Json::parse("[2]"));
  EXPECT_EQ(json["selected_guns"]["m_values"], eng::Json::parse("[1002]"));
  EXPECT_EQ(json["guns"][0]["type"], 1002);
  EXPECT_EQ(json["epic_parts"], 7);
  Arsenal read;
  ASSERT_TRUE(eng::FromJson(read, json));
  EXPECT_EQ(read, arsenal);
  EXPECT_EQ(read.GetAttachmentLevel("m4a1_basic_mag"), 2);
}

}  // namespace
