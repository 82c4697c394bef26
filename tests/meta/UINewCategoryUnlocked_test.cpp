/*
 * Shows the new-category notice for a shooting mode, closes it with Continue, and checks both the
 * saved unlock flags and what the notice displayed. Notice() shows the panel before Init() fills
 * it for the mode. One loop covers both announced categories and a mode that has nothing to
 * announce.
 */
#include "meta/UINewCategoryUnlocked.h"

#include <gtest/gtest.h>

#include "meta/MetaScreenFixture.h"
#include "player/Gun.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

class UINewCategoryUnlockedTest : public test::MetaScreenFixture {
 protected:
  UINewCategoryUnlocked* Notice(ShootingMode mode) {
    auto* notice = The::UI->GetPanel<UINewCategoryUnlocked>(UI::NewTypeUnlocked);
    The::UI->Show(UI::NewTypeUnlocked);
    return notice->Init(mode);
  }
};

// The category is marked as announced as soon as the notice is made, so closing it at once counts.
TEST_F(UINewCategoryUnlockedTest, EachCategoryIsAnnouncedWithItsNameIconAndGun) {
  struct Case {
    ShootingMode mode;
    const char* name;
    Gun::Type gun;
    bool assault;
    bool explosive;
  };
  // Sniper must leave both flags false; its gun of None ends the pass before the display checks.
  for (const Case& c : {Case{ShootingMode::Explosive, "EXPLOSIVE", Gun::Type::Bazooka, false, true},
                        Case{ShootingMode::Automatic, "AUTOMATIC", Gun::Type::M4A1, true, false},
                        Case{ShootingMode::Sniper, "", Gun::Type::None, false, false}}) {
    SCOPED_TRACE(c.name);
    // A fresh player save per case keeps a flag set by the case before from passing for this one.
    Var::save->player = PlayerSave{};
    UINewCategoryUnlocked* notice = Notice(c.mode);
    Touch(*notice, "Continue");
    EXPECT_FALSE(notice->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Var::save->player.assault_type_unlocked, c.assault);
    EXPECT_EQ(Var::save->player.explosive_type_unlocked, c.explosive);
    if (c.gun == Gun::Type::None) continue;
    EXPECT_EQ(notice->text->GetText(), c.name);
    EXPECT_EQ(notice->icon->GetSprite(),
              c.assault ? notice->automatic.Get() : notice->explosive.Get());
    // Exactly one gun may stand here: one left over from an earlier notice would make it two.
    ASSERT_EQ(notice->weaponSpot->ChildCount(), 1);
    const eng::GameObject* shown = notice->weaponSpot->GetChild(0)->GetGameObject();
    EXPECT_NE(shown->GetComponent<Gun>(), nullptr);
    EXPECT_EQ(shown->Name(), The::Resources->GetGunData(c.gun)->weaponName);
  }
}

}  // namespace
