/*
 * Checks the attachment catalogue in two ways. The first fixture builds a catalogue of three
 * entries by hand and tries lookups, copying between guns, sorting, and the making of titles and
 * ids. The second restarts the engine on the shipped content and holds the real catalogue against
 * the price table, the upgrade limits and the guns' initial slots. Those checks name the id or gun
 * at fault, because one wrong data entry is enough to fail them.
 */
#include "meta/AttachmentsData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/Var.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Serializer.h"
#include "meta/PurchasesConfig.h"
#include "player/GunData.h"
#include "support/EngineTest.h"

namespace {

using eng::LogLevel;

// Name, description, min and max keep their defaults; the fixed values 5 and 10 let the copy test
// see that upgrades travel with an entry.
AttachmentsData::Data Entry(Gun::Type gun, const char* id, Upgrade::Type type) {
  AttachmentsData::Data d;
  d.supportedGun = gun;
  d.id = id;
  d.upgrade.type = type;
  d.upgrade.values = {5, 10};
  return d;
}

class AttachmentsDataTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The two AWP entries stand apart on purpose, with another gun's between them, so copying has
    // to select by gun and sorting has something to move.
    catalogue.data = {Entry(Gun::Type::AWP, "awp_basic_mag", Upgrade::Type::Ammo),
                      Entry(Gun::Type::M4A1, "m4a1_basic_mag", Upgrade::Type::Ammo),
                      Entry(Gun::Type::AWP, "awp_silencer", Upgrade::Type::Silencer)};
  }

  AttachmentsData catalogue;
};

TEST_F(AttachmentsDataTest, LookupsByIdAndTheInvalidEntry) {
  EXPECT_TRUE(catalogue.ContainsData("awp_silencer"));
  EXPECT_FALSE(catalogue.ContainsData("AWP_SILENCER"));
  EXPECT_EQ(catalogue.GetAttachmentData("m4a1_basic_mag").supportedGun, Gun::Type::M4A1);
  // Checked before the failing lookup below, since that one logs an error.
  EXPECT_TRUE(log.Lines().empty());

  // An unknown id gives a placeholder entry, not a null, so callers have to test with ContainsData
  // or compare the id.
  const AttachmentsData::Data missing = catalogue.GetAttachmentData("awp_laser");
  EXPECT_EQ(missing.id, "INVALID");
  EXPECT_EQ(missing.supportedGun, Gun::Type::None);
  EXPECT_TRUE(missing.upgrade.values.empty());
  EXPECT_TRUE(log.Contains("THERE IS NO ATTACHMENT WITH THIS ID :awp_laser", LogLevel::Error));
}

TEST_F(AttachmentsDataTest, ARequirementKeepsItsAttachmentAndIsNeverMet) {
  AttachmentsData::Requirement requirement;
  ASSERT_TRUE(eng::FromJsonText(requirement, R"({"attachmentId": "awp_silencer"})"));
  EXPECT_EQ(requirement.attachmentId, "awp_silencer");
  EXPECT_EQ(eng::ToJson(requirement), (eng::Json{{"attachmentId", "awp_silencer"}}));

  // Owning the attachment does not meet it either.
  Var::save.emplace();
  Var::save->arsenal.UnlockAttachment("awp_silencer");
  EXPECT_FALSE(requirement.IsFullfilled());
}

TEST_F(AttachmentsDataTest, CopyMovesAGunsEntriesToAnotherGun) {
  // Copies gather in copyTest, with the gun's prefix in the id replaced: awp_basic_mag becomes
  // crossbow_basic_mag. The real list stays at 3 entries until MoveFromCopyToReal adds the 2
  // copies and empties copyTest.
  catalogue.Copy(Gun::Type::AWP, Gun::Type::Crossbow);
  ASSERT_EQ(catalogue.copyTest.size(), 2u);
  EXPECT_EQ(catalogue.copyTest[0].id, "crossbow_basic_mag");
  EXPECT_EQ(catalogue.copyTest[1].id, "crossbow_silencer");
  EXPECT_EQ(catalogue.copyTest[0].supportedGun, Gun::Type::Crossbow);
  EXPECT_EQ(catalogue.copyTest[0].upgrade.values, (std::vector<int32_t>{5, 10}));
  EXPECT_EQ(catalogue.data.size(), 3u);
  EXPECT_FALSE(catalogue.ContainsData("crossbow_basic_mag"));

  catalogue.MoveFromCopyToReal();
  EXPECT_TRUE(catalogue.copyTest.empty());
  EXPECT_EQ(catalogue.data.size(), 5u);
  EXPECT_TRUE(catalogue.ContainsData("crossbow_basic_mag"));

  // The named gun's entries come to the front in their existing order, ahead of the AWP entry that
  // was first.
  catalogue.Sort(Gun::Type::Crossbow);
  EXPECT_EQ(catalogue.data[0].id, "crossbow_basic_mag");
  EXPECT_EQ(catalogue.data[1].id, "crossbow_silencer");
  EXPECT_EQ(catalogue.data[2].id, "awp_basic_mag");
  EXPECT_EQ(catalogue.GetAttachmentData("awp_silencer").id, "awp_silencer");
}

TEST_F(AttachmentsDataTest, TitlesDescriptionsAndEditorIds) {
  AttachmentsData::Data d = Entry(Gun::Type::SciFiLauncher, "", Upgrade::Type::Ammo);
  d.name = "MAGAZINE {0}";
  // The lone brace at the end is not a placeholder and has to survive the formatting.
  d.description = "+{0} ROUNDS {";
  EXPECT_EQ(d.GetTitleRoman(4), "MAGAZINE IV");
  // Zero has no Roman numeral, so the placeholder becomes empty and the space before it remains.
  EXPECT_EQ(d.GetTitleRoman(0), "MAGAZINE ");
  EXPECT_EQ(d.GetDescription(12), "+12 ROUNDS {");

  EXPECT_EQ(d.FoldoutTitle(), "SciFiLauncher Unset");
  d.GenerateId();
  EXPECT_EQ(d.id, "scifilauncher_");
  d.id = "scifilauncher_basic_mag";
  // Confirming locks the id. Without it, the next GenerateId would put back the bare prefix
  // "scifilauncher_".
  d.ConfirmId();
  d.GenerateId();
  EXPECT_EQ(d.id, "scifilauncher_basic_mag");
  EXPECT_EQ(d.FoldoutTitle(), "scifilauncher_basic_mag");
  d.RevokeId();
  EXPECT_TRUE(log.Contains("Changing id will lead to data loss for user", LogLevel::Warning));
  EXPECT_FALSE(d.idIsSet);
}

// The shipped catalogue against everything that names its ids and against the stat scale.
class ShippedAttachmentsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Restart(ShippedContent());
    catalogue = eng::Resources::Load<AttachmentsData>("Data/Attachments");
    // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
    // without checking it again.
    ASSERT_NE(catalogue, nullptr);
  }

  AttachmentsData* catalogue = nullptr;
};

TEST_F(ShippedAttachmentsTest, IdsAreUniqueAndBelongToTheirGun) {
  std::set<std::string> ids;
  for (const AttachmentsData::Data& d : catalogue->data) {
    EXPECT_TRUE(ids.insert(d.id).second) << d.id;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // id begins with the gun's prefix.
    EXPECT_EQ(d.id.rfind(AttachmentsData::IdPrefix(d.supportedGun) + "_", 0), 0u) << d.id;
    EXPECT_TRUE(d.idIsSet) << d.id;
    EXPECT_FALSE(d.upgrade.values.empty()) << d.id;
    EXPECT_NE(d.upgrade.type, Upgrade::Type::Invalid) << d.id;
  }
  // Every id the price table, the old-save conversion and the remote texts name is there, for
  // the gun that owns it.
  for (const UpgradePrices& item : PurchasesConfig().items) {
    for (const UpgradePrices::Purchases& p : item.purchases) {
      ASSERT_TRUE(catalogue->ContainsData(p.id)) << p.id;
      EXPECT_EQ(catalogue->GetAttachmentData(p.id).supportedGun, item.gun) << p.id;
    }
  }
  for (const char* id :
       {"awp_basic_zoom", "awp_improved_scope", "awp_silencer", "awp_basic_reload", "awp_basic_mag",
        "awp_basic_damage", "awp_basic_stability", "awp_basic_firerate", "m4a1_basic_mag"})
    EXPECT_TRUE(catalogue->ContainsData(id)) << id;
}

TEST_F(ShippedAttachmentsTest, StatsStayOnTheInterfaceScale) {
  for (const AttachmentsData::Data& d : catalogue->data) {
    const UpgradeLimits* limits = Var::GetUpgradeLimit(d.upgrade.type);
    ASSERT_NE(limits, nullptr) << d.id;
    int sum = 0;
    for (const int32_t step : d.upgrade.values) {
      EXPECT_GE(step, 0) << d.id;
      sum += step;
    }
    const bool scaled =
        d.upgrade.type != Upgrade::Type::Damage && d.upgrade.type != Upgrade::Type::Ammo;
    // Here the steps are plain amounts: a minimum of 100 with steps 5 and 10 ends at 115, which
    // must be within 1 of the entry's maximum.
    if (!scaled) {
      // Points and rounds: the last level's value is the ceiling the inventory draws.
      EXPECT_NEAR(d.min + static_cast<float>(sum), d.max, 1.0f) << d.id;
      EXPECT_LE(d.max, limits->max) << d.id;
      continue;
    }
    // For the other stats a step is a thousandth of the way from the limit's min to its max. With
    // limits 10 and 2 the range is 8; an entry starting at 8 is at 250, and steps adding up to 250
    // bring it to 500, which is 10 - 8 * 0.5 = 6. For a stat that grows, the range and the
    // difference are both negative, so the position is still positive.
    const float range = limits->min - limits->max;
    const int start = static_cast<int>(std::floor((limits->min - d.min) / range * 1000));
    EXPECT_GE(start, 0) << d.id;
    EXPECT_LE(start + sum, 1000) << d.id;
    const float last = limits->min - range * static_cast<float>(start + sum) / 1000;
    EXPECT_NEAR(last, d.max, 0.01f) << d.id;
  }
}

// The guns are listed by the names of their data files, so a new gun is checked only once its name
// is added here.
TEST_F(ShippedAttachmentsTest, EveryGunStartsWithItsOwnBasicAttachments) {
  for (const std::string gun : {"AWP",           "M4A1",
                                "AK47",          "VSS",
                                "Crossbow",      "WA2000",
                                "M249",          "FAMAS",
                                "SciFiAssault",  "SciFiRoundRifle",
                                "Bazooka",       "Panzerfaust",
                                "DP64",          "M32",
                                "SciFiLauncher", "TriangleLauncher",
                                "Railgun",       "Sport",
                                "Pistol",        "Uzi",
                                "Sniper"}) {
    const GunData* data = eng::Resources::Load<GunData>("Data/Guns/" + gun);
    ASSERT_NE(data, nullptr) << gun;
    std::set<Upgrade::Type> stats;
    for (const std::string& id : data->initialSlots) {
      ASSERT_TRUE(catalogue->ContainsData(id)) << id;
      const AttachmentsData::Data entry = catalogue->GetAttachmentData(id);
      EXPECT_EQ(entry.supportedGun, data->type) << id;
      // One fitted attachment per stat: the gun reads each stat from one of them.
      EXPECT_TRUE(stats.insert(entry.upgrade.type).second) << id;
    }
    // Damage is the one stat each listed gun must have an attachment for; the others may be
    // absent.
    EXPECT_TRUE(stats.count(Upgrade::Type::Damage)) << gun;
  }
}

}  // namespace
