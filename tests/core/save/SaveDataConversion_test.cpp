/*
 * Checks how ConvertOldUserData moves the attachment levels of an old progression record into the
 * arsenal. Each old kind maps to a new attachment id or to nothing; the id becomes owned, gains
 * levels and is fitted to the AWP if that gun has a record. The progression is then dropped and
 * the save written, so a second call has nothing left to convert. Convert plays one such pass, and
 * tests call it again on the same save to see how passes add up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/save/SaveData.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "player/GunData.h"
#include "support/EngineTest.h"

namespace {

using Old = AttachmentData::Type;

class SaveDataConversionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Restart(ShippedContent());
    awp = eng::Resources::Load<GunData>("Data/Guns/AWP");
    ASSERT_NE(awp, nullptr);
    Fresh();
  }

  // A new save after its load gave the AWP its record.
  void Fresh() {
    save = SaveData{};
    save.Reset();
    // CheckGun fits the AWP's initial slots, which is why the basic zoom counts as fitted before a
    // conversion starts.
    save.arsenal.CheckGun(*awp);
  }

  // Gives the current save a progression with these levels and converts it. The arsenal is not
  // reset here, so repeated calls build on each other.
  void Convert(std::vector<std::pair<Old, int>> levels) {
    PlayerProgression old;
    for (const auto& [type, level] : levels)
      old.attachments.Set(type, level);
    save.progression = old;
    save.ConvertOldUserData();
  }

  bool Fitted(const std::string& id) const {
    // This is the save's own record and hides the fixture's member of the same name, which is the
    // gun's content data. Without a record nothing counts as fitted.
    const GunSave* awp = save.arsenal.GetGunData(Gun::Type::AWP);
    return awp != nullptr && std::find(awp->attachments.begin(), awp->attachments.end(), id) !=
                                 awp->attachments.end();
  }

  const GunData* awp = nullptr;
  SaveData save;
};

struct Row {
  Old type;
  const char* id;  // nullptr: nothing is owned
  int level;       // the owned level after converting a stored level of 3
  bool fitted;     // fitted to the AWP afterwards
};

TEST_F(SaveDataConversionTest, EveryOldKindConvertsByTheTable) {
  // With a stored level of 3, most ids take the 3 over; the silencer is owned at 0 whatever was
  // stored, and each of the three magazine kinds gives level 1.
  const Row rows[] = {
      {Old::AWP_Scope, "awp_basic_zoom", 3, true},
      {Old::BetterScope, "awp_improved_scope", 3, true},
      {Old::BetterSilencer, "awp_silencer", 0, true},
      {Old::AWP_Reload, "awp_basic_reload", 3, true},
      {Old::AWP_Mag_4, "awp_basic_mag", 1, true},
      {Old::AWP_Mag_5, "awp_basic_mag", 1, true},
      {Old::AWP_Mag_6, "awp_basic_mag", 1, true},
      {Old::AWP_Damage, "awp_basic_damage", 3, true},
      {Old::AWP_Stability, "awp_basic_stability", 3, true},
      {Old::AWP_Delay, "awp_basic_firerate", 3, true},
      {Old::None, nullptr, 0, false},
      {Old::AWP_Silencer, nullptr, 0, false},
      {Old::AWP_Mag, nullptr, 0, false},
  };
  for (const Row& row : rows) {
    Fresh();
    Convert({{row.type, 3}});
    SCOPED_TRACE(static_cast<int>(row.type));
    // These kinds have no counterpart, so converting them must not leave any owned entry.
    if (row.id == nullptr) {
      EXPECT_TRUE(save.arsenal.attachments.empty());
      continue;
    }
    ASSERT_EQ(save.arsenal.attachments.size(), 1u);
    EXPECT_EQ(save.arsenal.GetAttachmentLevel(row.id), row.level);
    EXPECT_EQ(Fitted(row.id), row.fitted);
    // Only the improved scope takes the basic zoom's place.
    EXPECT_EQ(Fitted("awp_basic_zoom"), row.type != Old::BetterScope);
  }
}

TEST_F(SaveDataConversionTest, TheBetterScopeReplacesTheBasicZoomOnTheAwp) {
  Convert({{Old::AWP_Scope, 2}, {Old::BetterScope, 1}});
  // Losing its place on the gun does not cost the zoom its ownership or its level.
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_basic_zoom"), 2);
  EXPECT_FALSE(Fitted("awp_basic_zoom"));
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_improved_scope"), 1);
  EXPECT_TRUE(Fitted("awp_improved_scope"));
  EXPECT_FALSE(save.progression.has_value());
}

TEST_F(SaveDataConversionTest, AnOwnedAttachmentOnlyGainsTheUpgrades) {
  save.arsenal.UnlockAttachment("awp_basic_damage");
  save.arsenal.UpgradeAttachment("awp_basic_damage", 4);
  Convert({{Old::AWP_Damage, 2}, {Old::BetterSilencer, 5}});
  // The stored 2 is added to the existing 4, giving 6; the silencer ignores its stored 5.
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_basic_damage"), 6);
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_silencer"), 0);
  // Fitting twice keeps one entry.
  Convert({{Old::BetterSilencer, 1}});
  const GunSave* awp = save.arsenal.GetGunData(Gun::Type::AWP);
  EXPECT_EQ(std::count(awp->attachments.begin(), awp->attachments.end(), "awp_silencer"), 1);
}

TEST_F(SaveDataConversionTest, StoredLevelsOfAnyNumberAreOneAddition) {
  // INT_MAX arrives whole, which a loop with one upgrade per level would need over two billion
  // steps for. A negative level leaves the new attachment at 0, and the magazine does not use its
  // stored number.
  Convert({{Old::AWP_Reload, INT_MAX}, {Old::AWP_Damage, -4}, {Old::AWP_Mag_6, INT_MIN}});
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_basic_reload"), INT_MAX);
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_basic_damage"), 0);
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_basic_mag"), 1);
}

TEST_F(SaveDataConversionTest, WithoutAnAwpRecordOnlyTheFittingIsSkipped) {
  // Ownership lives beside the gun records, so it converts without them, and the conversion does
  // not create an AWP record.
  save.arsenal.guns.clear();
  Convert({{Old::BetterScope, 2}, {Old::BetterSilencer, 0}});
  EXPECT_EQ(save.arsenal.GetAttachmentLevel("awp_improved_scope"), 2);
  EXPECT_TRUE(save.arsenal.HasAttachment("awp_silencer"));
  EXPECT_FALSE(save.arsenal.HasGun(Gun::Type::AWP));
  EXPECT_FALSE(save.progression.has_value());
}

TEST_F(SaveDataConversionTest, ASaveWithProgressionIsWrittenAndOneWithoutIsLeftAlone) {
  const SaveData before = save;
  save.ConvertOldUserData();
  EXPECT_EQ(save, before);
  EXPECT_FALSE(eng::Prefs::HasKey("save_game"));

  // An empty progression still counts as one: its presence, not its content, triggers the
  // conversion and the write.
  Convert({});
  ASSERT_TRUE(eng::Prefs::HasKey("save_game"));
  SaveData stored;
  ASSERT_TRUE(eng::FromJsonText(stored, eng::Prefs::GetString("save_game")));
  // Only the arsenal is compared, because an absent progression is written as an empty record and
  // would be present in the save that was read.
  EXPECT_EQ(stored.arsenal, save.arsenal);
  EXPECT_FALSE(save.progression.has_value());
}

}  // namespace
