/*
 * Opens the level-failed screen with a given objectives status and checks the text it shows and
 * what its restart button sets going. Open() shows the screen first and sets the reason
 * afterwards, so each test starts from a visible, filled screen. The restart is followed from
 * outside the screen, through the ad service and the active-scene event.
 */
#include "meta/UILevelFailed.h"

#include <gtest/gtest.h>

#include <string>

#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UIFader.h"
#include "engine/SceneManager.h"
#include "meta/MetaScreenFixture.h"
#include "services/PublisherSdkAds.h"

namespace {

class UILevelFailedTest : public test::MetaScreenFixture {
 protected:
  UILevelFailed* Open(ObjectivesStatus status) {
    The::UI->ShowAndReturn(UI::LevelFailed);
    UILevelFailed* screen = The::UI->GetPanel<UILevelFailed>(UI::LevelFailed);
    screen->SetReason(status);
    return screen;
  }
};

TEST_F(UILevelFailedTest, NamesTheReasonOfTheLoss) {
  struct Case {
    ObjectivesStatus status;
    const char* text;
  };
  // The last three statuses are no losses, one of them a bare number cast to the enum. They must
  // give an empty text, also right after a loss was shown.
  for (const Case& c :
       {Case{ObjectivesStatus::LostKilled, "YOU'VE BEEN KILLED"},
        Case{ObjectivesStatus::LostEsacped, "TARGET ESCAPED"},
        Case{ObjectivesStatus::LostWrongKill, "CIVILIAN KILLED"}, Case{ObjectivesStatus::None, ""},
        Case{ObjectivesStatus::Win, ""}, Case{static_cast<ObjectivesStatus>(9), ""}}) {
    const UILevelFailed* screen = Open(c.status);
    EXPECT_EQ(screen->reason->GetText(), c.text) << static_cast<int>(c.status);
  }
}

// The restart asks for an interstitial from the remote minimum level on, then reloads the scene
// once, however often it is tapped; the level stays.
TEST_F(UILevelFailedTest, RestartsAfterAnInterstitialWhenOneIsDue) {
  for (const int level : {2, 3}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    NewProcess();
    StartStore();
    Var::save->level = level;
    WaitForAd(UILevelFailed::kInterstitial);
    int loads = 0;
    // Subscribed before the taps so that no load is missed; the scoped connection ends with each
    // pass, while the counter it refers to still exists.
    const eng::ScopedConnection loaded = eng::SceneManager::activeSceneChanged.Subscribe(
        [&loads](eng::Scene*, eng::Scene*) { ++loads; });
    const UILevelFailed* screen = Open(ObjectivesStatus::LostKilled);
    Tap(*screen, "Restart");
    Tap(*screen, "Restart");
    // Checked before time moves on, while the interstitial would still be up.
    EXPECT_EQ(eng::PublisherSdkAds::Showing(), level >= 3 ? UILevelFailed::kInterstitial : "");
    StepSeconds(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Var::save->level, level);
  }
}

}  // namespace
