#include "meta/UISettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/Var.h"
#include "engine/Connection.h"
#include "engine/Prefs.h"
#include "meta/MetaScreenFixture.h"
#include "monetization/Purchases.h"
#include "monetization/TelvKit.h"
#include "services/PublisherSdkAnalytics.h"
#include "services/PublisherSdkStorage.h"
#include "services/QualitySettings.h"
#include "ui/Text.h"

namespace {

class UISettingsTest : public test::MetaScreenFixture {
 protected:
  UISettings* Open() {
    The::UI->Show(UI::Settings);
    return The::UI->GetPanel<UISettings>(UI::Settings);
  }

  // The player leaves and comes back: a new process on the same data folder.
  void ComeBack() {
    NewProcess();
    StartStore();
  }

  static bool ShowsOn(const eng::Transform* toggle) {
    return toggle->GetChild(0)->GetGameObject()->ActiveSelf() &&
           !toggle->GetChild(1)->GetGameObject()->ActiveSelf();
  }
};

// A tap on each control changes its setting once, also on a screen opened a second time; the
// change is on disk at once, and the screen and the engine show it after the player comes back.
TEST_F(UISettingsTest, EachSettingTappedOnceIsSavedAndReadBackAfterARestart) {
  struct Case {
    const char* control;
    std::function<int(const SettingsSave&)> read;
    int after;
    const char* toggle;
  };
  const Case cases[] = {
      {"Haptics", [](const SettingsSave& s) { return int(s.taptic_enabled); }, 0, "Haptics"},
      {"Music", [](const SettingsSave& s) { return int(s.music_enabled); }, 0, "Music"},
      {"Sounds", [](const SettingsSave& s) { return int(s.sounds_enabled); }, 0, "Sounds"},
      {"Quality", [](const SettingsSave& s) { return int(s.quality_enabled); }, 0, "Quality"},
      {"Sensitivity/Right", [](const SettingsSave& s) { return s.sensitivity_setting; }, 1,
       nullptr},
      {"Sensitivity/Left", [](const SettingsSave& s) { return s.sensitivity_setting; }, -1,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Var::save->settings = SettingsSave{};
    Var::save->settings.quality_setting_checked = true;
    Var::SaveGame();
    Open()->Exit();
    UISettings* screen = Open();
    Touch(*screen, c.control);
    EXPECT_EQ(c.read(Var::save->settings), c.after) << "one change per tap";
    EXPECT_EQ(c.read(SaveOnDisk().settings), c.after) << "written at once";

    ComeBack();
    EXPECT_EQ(c.read(Var::save->settings), c.after);
    screen = Open();
    if (c.toggle != nullptr) {
      EXPECT_FALSE(ShowsOn(screen->GetTransform()->Find(c.toggle)));
    } else {
      EXPECT_EQ(screen->bubble->GetComponentInChildren<eng::Text>()->GetText(),
                c.after > 0 ? "+1" : "-1");
    }
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), Var::save->settings.quality_enabled ? 1 : 0);
    screen->Exit();
  }
}

TEST_F(UISettingsTest, TheSoundSwitchTellsTheGameAndTheQualitySwitchTheEngine) {
  UISettings* screen = Open();
  std::vector<bool> told;
  eng::ScopedConnection sound =
      GameEvents::onSoundChanged.Subscribe([&told](bool on) { told.push_back(on); });
  Touch(*screen, "Sounds");
  Touch(*screen, "Sounds");
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  const int before = eng::QualitySettings::GetQualityLevel();
  Touch(*screen, "Quality");
  ASSERT_FALSE(eng::QualitySettings::Changes().empty());
  EXPECT_EQ(eng::QualitySettings::Changes().back().level, 1 - before);
  EXPECT_TRUE(eng::QualitySettings::Changes().back().applyExpensiveChanges);
  Touch(*screen, "Quality");
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), before);
}

// The debug panel sets the engine's level without the saved setting: the switch shows the level
// in force, and a tap turns that over and saves it.
TEST_F(UISettingsTest, TheQualitySwitchShowsTheLevelInForce) {
  Var::save->settings.quality_enabled = true;
  eng::QualitySettings::SetQualityLevel(0);
  UISettings* screen = Open();
  const eng::Transform* toggle = screen->GetTransform()->Find("Quality");
  EXPECT_FALSE(ShowsOn(toggle));
  Touch(*screen, "Quality");
  EXPECT_TRUE(ShowsOn(toggle));
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(SaveOnDisk().settings.quality_enabled);
}

// Nine steps, -4 to 4: a step past either end keeps the end; the bubble sits a ninth of the bar
// (and its margin) per step from the middle, and the fill of the side it is on grows by a quarter.
TEST_F(UISettingsTest, TheSensitivityStaysWithinFourStepsEitherWay) {
  UISettings* screen = Open();
  const float ninth = (screen->bar->Size().x + 60) / 9;
  for (int i = 0; i < 5; ++i)
    Touch(*screen, "Sensitivity/Right");
  EXPECT_EQ(Var::save->settings.sensitivity_setting, 4);
  EXPECT_EQ(screen->bubble->GetComponentInChildren<eng::Text>()->GetText(), "+4");
  EXPECT_FLOAT_EQ(screen->bubble->AnchoredPosition().x, ninth * 4);
  EXPECT_TRUE(screen->rightBar->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->leftBar->GetGameObject()->ActiveSelf());
  for (int i = 0; i < 9; ++i)
    Touch(*screen, "Sensitivity/Left");
  EXPECT_EQ(Var::save->settings.sensitivity_setting, -4);
  EXPECT_EQ(screen->bubble->GetComponentInChildren<eng::Text>()->GetText(), "-4");
  EXPECT_FLOAT_EQ(screen->leftBar->FillAmount(), 1);
  EXPECT_TRUE(screen->leftBar->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(screen->rightBar->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(Var::GetSensitivity(),
                  TelvKit::gameConfig().controls_android_sensitivity -
                      4 * TelvKit::gameConfig().controls_sensitivity_settings_offset);
  screen->Exit();
  // A save from outside with a value off the scale opens at the nearest end, and keeps it.
  Var::save->settings.sensitivity_setting = 40;
  Open();
  StepFrames(1);
  EXPECT_EQ(Var::save->settings.sensitivity_setting, 4);
  EXPECT_EQ(SaveOnDisk().settings.sensitivity_setting, 4);
}

class MusicSwitchedOffRemotely : public UISettingsTest {
 protected:
  eng::Json Remote() const override { return {{"settings_music_enabled", 0}}; }
};

TEST_F(MusicSwitchedOffRemotely, TheMusicSwitchShowsOffWhateverTheSave) {
  Var::save->settings.music_enabled = true;
  UISettings* screen = Open();
  EXPECT_FALSE(ShowsOn(screen->musicToggle.Get()));
  EXPECT_TRUE(ShowsOn(screen->soundsToggle.Get()));
}

TEST_F(UISettingsTest, NoAdsBoughtHereIsMarkedOwnedOnlyOnceTheStoreSaysSo) {
  UISettings* screen = Open();
  EXPECT_FALSE(screen->mark->ActiveSelf());
  EXPECT_TRUE(screen->noAds->Interactable());
  Touch(*screen, "NoAds");
  EXPECT_FALSE(screen->mark->ActiveSelf()) << "the store has not answered yet";
  StepFrames(7);
  EXPECT_TRUE(TelvKit::isPremium());
  EXPECT_TRUE(screen->mark->ActiveSelf());
  EXPECT_FALSE(screen->noAds->Interactable());
}

TEST_F(UISettingsTest, ADeclinedPaymentLeavesTheScreenAsItWas) {
  eng::AppStoreSettings declined = store;
  declined.purchase.outcome = "failed";
  SetStore(declined);
  UISettings* screen = Open();
  Touch(*screen, "NoAds");
  StepFrames(7);
  EXPECT_FALSE(TelvKit::isPremium());
  EXPECT_FALSE(screen->mark->ActiveSelf());
  EXPECT_TRUE(screen->noAds->Interactable());
}

// A player on a new phone restores the no-ads product from the settings screen.
TEST_F(UISettingsTest, RestoreGivesBackTheNoAdsProduct) {
  Buy(Purchases::NO_ADS);
  ASSERT_TRUE(TelvKit::isPremium());
  eng::Prefs::DeleteAll();
  eng::Prefs::Save();
  std::filesystem::remove_all(eng::PublisherSdkStorage::Folder());
  ComeBack();
  ASSERT_FALSE(TelvKit::isPremium());
  UISettings* screen = Open();
  EXPECT_FALSE(screen->mark->ActiveSelf());
  Touch(*screen, "Restore");
  StepFrames(2);
  EXPECT_TRUE(TelvKit::isPremium());
  screen->Exit();
  screen = Open();
  EXPECT_TRUE(screen->mark->ActiveSelf());
  EXPECT_FALSE(screen->noAds->Interactable());
}

TEST_F(UISettingsTest, WithdrawingConsentIsReportedOncePerTap) {
  UISettings* screen = Open();
  Touch(*screen, "Withdraw");
  EXPECT_EQ(eng::PublisherSdkAnalytics::Events("gdpr_revoke_consent").size(), 1u);
}

}  // namespace
