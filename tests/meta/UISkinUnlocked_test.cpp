#include "meta/UISkinUnlocked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/GameResources.h"
#include "core/Var.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "meta/MetaScreenFixture.h"
#include "meta/UIEpicSkinUnlocked.h"
#include "meta/UIGemShop.h"
#include "player/Gun.h"
#include "player/GunData.h"

namespace {

using Gun::Type::AWP;

class UISkinUnlockedTest : public test::MetaScreenFixture {
 protected:
  eng::Json Remote() const override {
    return {{"skins_config",
             R"({"normal": [{"gun": 1001, "skins": [1, 2, 3]}],
                 "epic": [{"gun": 1001, "skins": [6]}]})"}};
  }

  UISkinUnlocked* Popup() { return The::UI->GetPanel<UISkinUnlocked>(UI::SkinUnlocked); }
  UIEpicSkinUnlocked* Epic() { return The::UI->GetPanel<UIEpicSkinUnlocked>(UI::EpicSkinUnlocked); }
  GunSave& Awp() { return *Var::save->arsenal.GetGunData(AWP); }
  int& Index(bool epic) { return Var::save->cooldowns.GetSkinUnlockIndex(AWP, epic); }
  bool Owns(int skin) {
    return std::find(Awp().skins.begin(), Awp().skins.end(), skin) != Awp().skins.end();
  }

  // Opens the popup for the gun as the level-completed screen will, counting its close step.
  UISkinUnlocked* Open(UI id, Gun::Type gun) {
    UISkinUnlocked* popup = The::UI->GetPanel<UISkinUnlocked>(id);
    popup->SetGunType(gun);
    The::UI->ShowAndReturn(id, [this] { ++closed; });
    return popup;
  }

  // The texture the gun on the stand wears, and the AWP's texture of a skin.
  static const eng::Texture* StandTexture(const UISkinUnlocked& popup) {
    EXPECT_EQ(popup.weaponSpot->ChildCount(), 1);
    const eng::GameObject* model = popup.weaponSpot->GetChild(0)->GetGameObject();
    EXPECT_EQ(model->Layer(), eng::ProjectSettings::NameToLayer("UI"));
    const Gun* gun = model->GetComponent<Gun>();
    return gun->rendererForSkin->GetMaterial()->MainTexture();
  }
  static const eng::Texture* SkinTexture(int skin) {
    const SkinsData& skins = *The::Resources->GetGunData(AWP)->skins.Get();
    return skins.skins[static_cast<size_t>(skin) % skins.skins.size()].Get();
  }

  int closed = 0;
};

// The popup offers the next skin of the list the gun does not own, passing the owned ones; the
// saved place moves past each owned skin and once more for the opening.
TEST_F(UISkinUnlockedTest, OffersTheNextMissingSkinOfTheList) {
  struct Case {
    std::vector<int> owned;
    int index;
    int offered;
    int indexAfter;
  };
  const Case cases[] = {
      {{1, 2}, 0, 3, 3}, {{}, 0, 1, 1},  {{2}, 1, 3, 3},
      {{3}, 2, 1, 4},    {{1}, 4, 2, 5}, {{}, -1, 3, 0},  // a saved place below 0 still wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index);
    Awp().skins = c.owned;
    Index(false) = c.index;
    UISkinUnlocked* popup = Open(UI::SkinUnlocked, AWP);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(popup->SkinToUnlock(), c.offered);
    EXPECT_EQ(Index(false), c.indexAfter);
    EXPECT_EQ(StandTexture(*popup), SkinTexture(c.offered));
    popup->Hide();
  }
}

TEST_F(UISkinUnlockedTest, WatchingTheAdvertisementGainsTheSkinAndDecliningMovesOn) {
  WaitForAd(UISkinUnlocked::kPlacement);
  Awp().skins = {};
  Awp().selected_skin = 0;
  UISkinUnlocked* popup = Open(UI::SkinUnlocked, AWP);
  ASSERT_EQ(popup->SkinToUnlock(), 1);
  // The decline button comes after 2 s of real time, whatever the game's time scale.
  eng::Time::timeScale = 0;
  EXPECT_FALSE(Shown(*popup, "NoThanks"));
  StepSeconds(2.05);
  EXPECT_TRUE(Shown(*popup, "NoThanks"));

  Tap(*popup, "Watch");
  Tap(*popup, "Watch");
  StepSeconds(2.1);
  EXPECT_TRUE(Owns(1));
  EXPECT_EQ(Awp().selected_skin, 1);
  EXPECT_TRUE(Shown(*popup, "Mark"));
  EXPECT_FALSE(Shown(*popup, "NoThanks"));
  EXPECT_EQ(SaveOnDisk().arsenal.GetGunData(AWP)->skins, std::vector<int>{1});
  StepSeconds(1.05);
  EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
  EXPECT_EQ(closed, 1);

  // Next time skin 2 is offered; declining keeps it unowned and moves the place on.
  Open(UI::SkinUnlocked, AWP);
  EXPECT_EQ(popup->SkinToUnlock(), 2);
  StepSeconds(2.05);
  Tap(*popup, "NoThanks");
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(Owns(2));
  EXPECT_EQ(Index(false), 2);
  EXPECT_EQ(Awp().skins, std::vector<int>{1});
}

// A popup with nothing to offer closes at once, leads the chain on, and sells nothing.
TEST_F(UISkinUnlockedTest, APopupWithNothingToOfferClosesAtOnce) {
  struct Case {
    UI id;
    Gun::Type gun;
    std::vector<int> owned;
    const char* line;
    eng::LogLevel level;
  };
  const Case cases[] = {
      {UI::SkinUnlocked,
       Gun::Type::M4A1,
       {},
       "Didn't find any skin data : M4A1",
       eng::LogLevel::Warning},
      {UI::SkinUnlocked, AWP, {1, 2, 3}, "Every skin of AWP is owned", eng::LogLevel::Info},
      {UI::EpicSkinUnlocked, AWP, {6}, "Every skin of AWP is owned", eng::LogLevel::Info},
  };
  Var::save->gems = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Awp().skins = c.owned;
    closed = 0;
    log.Clear();
    UISkinUnlocked* popup = Open(c.id, c.gun);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains(c.line, c.level));
    EXPECT_EQ(Var::save->gems, 5000);
    EXPECT_EQ(Awp().skins, c.owned);
  }
}

TEST_F(UISkinUnlockedTest, TheEpicSkinIsSoldForGemsOnce) {
  struct Case {
    int gems;
    bool bought;
    int gemsAfter;
  };
  for (const Case& c : {Case{800, true, 0}, Case{799, false, 799}, Case{1600, true, 800}}) {
    SCOPED_TRACE(testing::Message() << c.gems << " gems");
    Awp().skins = {};
    Var::save->gems = c.gems;
    UISkinUnlocked* popup = Open(UI::EpicSkinUnlocked, AWP);
    ASSERT_TRUE(popup->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Epic()->Price(), 800);
    EXPECT_EQ(popup->SkinToUnlock(), 6);
    EXPECT_EQ(Index(true), 1);
    Tap(*popup, "Buy");
    Tap(*popup, "Buy");
    EXPECT_EQ(Var::save->gems, c.gemsAfter);
    EXPECT_EQ(Owns(6), c.bought);
    EXPECT_EQ(The::Shop->GetGameObject()->ActiveSelf(), !c.bought);
    EXPECT_EQ(Shown(*popup, "Mark"), c.bought);
    if (!c.bought) The::Shop->OnExit();
    popup->Hide();
    Index(true) = 0;
  }
}

}  // namespace
