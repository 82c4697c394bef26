#include "core/save/GunSave.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

TEST(GunSave, AttachmentListEdits) {
  struct Case {
    const char* name;
    Ids start;
    void (*edit)(GunSave&);
    Ids expected;
  };
  const Case cases[] = {
      {"add appends a new id", {"a"}, [](GunSave& g) { g.AddAttachment("b"); }, {"a", "b"}},
      {"add skips a fitted id", {"a", "b"}, [](GunSave& g) { g.AddAttachment("a"); }, {"a", "b"}},
      {"remove takes only the first of two",
       {"x", "a", "y", "a"},
       [](GunSave& g) { g.RemoveAttachment("a"); },
       {"x", "y", "a"}},
      {"remove compares exactly",
       {"awp_basic_mag"},
       [](GunSave& g) { g.RemoveAttachment("AWP_basic_mag"); },
       {"awp_basic_mag"}},
      {"remove of an absent id changes nothing",
       {},
       [](GunSave& g) { g.RemoveAttachment("a"); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GunSave gun;
    gun.attachments = c.start;
    c.edit(gun);
    EXPECT_EQ(gun.attachments, c.expected);
  }
}

// A part counts once: a save that lists one twice (an older or edited one) does not complete a
// gun early, and collecting a part again adds nothing.
TEST(GunSave, PartsCountOnceEach) {
  GunSave gun;
  EXPECT_TRUE(gun.IsWeaponUnlocked(0));
  EXPECT_TRUE(gun.IsWeaponUnlocked(INT_MIN));
  gun.UnlockPart(2);
  gun.UnlockPart(2);
  EXPECT_EQ(gun.unlocked_parts, (std::vector{2}));
  gun.unlocked_parts = {2, 2, 0, 2, 7, -1};
  EXPECT_TRUE(gun.IsWeaponUnlocked(4));
  EXPECT_FALSE(gun.IsWeaponUnlocked(5));
  EXPECT_FALSE(gun.IsWeaponUnlocked(INT_MAX));
  // Of an outline of three parts, the save holds parts 0 and 2; 7 and -1 are no parts of it.
  EXPECT_EQ(gun.CountParts(3), 2);
  EXPECT_EQ(gun.CountParts(0), 0);
  EXPECT_TRUE(gun.HasPart(7));
  EXPECT_FALSE(gun.HasPart(1));
}

TEST(GunSave, SkinsAndText) {
  GunSave gun;
  gun.skins = {3, 0, 3};
  EXPECT_EQ(gun.GetSkins(), (std::set{0, 3}));
  gun.type = Gun::Type::AWP;
  EXPECT_EQ(gun.ToString(), "Gun AWP Unlocked: False");
  gun.type = Gun::Type::Sport;
  gun.unlocked = true;
  EXPECT_EQ(gun.ToString(), "Gun Sport Unlocked: True");
}

}  // namespace
