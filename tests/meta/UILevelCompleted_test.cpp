#include "meta/UILevelCompleted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UIFader.h"
#include "engine/Time.h"
#include "meta/MetaScreenFixture.h"
#include "meta/UIEpicSkinUnlocked.h"
#include "meta/UISkinUnlocked.h"
#include "meta/UIUpgrades.h"
#include "services/PublisherSdkAds.h"
#include "tween/Tweens.h"
#include "ui/CanvasGroup.h"
#include "world/Enemy.h"
#include "world/ObjectivesTracker.h"
#include "world/WorldInfo.h"

namespace {

using Gun::Type::AWP;

class UILevelCompletedTest : public test::MetaScreenFixture {
 protected:
  eng::Json Remote() const override {
    return {{"skins_config",
             R"({"normal": [{"gun": 1001, "skins": [1, 2, 3]}],
                 "epic": [{"gun": 1001, "skins": [6]}]})"}};
  }

  void StartScene() override {
    MetaScreenFixture::StartScene();
    Var::save->level = 2;
  }

  UILevelCompleted* Screen() { return The::UI->GetPanel<UILevelCompleted>(UI::LevelCompleted); }
  UISkinUnlocked* Popup(UI id) { return The::UI->GetPanel<UISkinUnlocked>(id); }
  static bool Active(const eng::GameObject* object) { return object->ActiveSelf(); }

  // The screen as the game flow opens it after a win of a level of `type`.
  UILevelCompleted* Open(Level::Type type = Level::Type::Normal) {
    The::UI->ShowAndReturn(UI::LevelCompleted);
    World::LevelInfo info;
    info.type = type;
    Screen()->SetButton(info);
    return Screen();
  }

  // Counts the scene reloads from now on.
  void CountLoads() {
    loaded_ = eng::SceneManager::activeSceneChanged.Subscribe(
        [this](eng::Scene*, eng::Scene*) { ++loads; });
  }

  int loads = 0;

 private:
  eng::ScopedConnection loaded_;
};

TEST_F(UILevelCompletedTest, PaysForKillsAndHeadshots) {
  struct Case {
    int kills;
    int headshots;
    int killCash;
    int headshotCash;
  };
  for (const Case& c : {Case{4, 2, 80, 20}, Case{0, 0, 0, 0}, Case{1, 1, 20, 10}, Case{3, 0, 60, 0},
                        Case{2000000000, 0, INT_MAX, 0}}) {
    const UILevelCompleted::Pay pay = UILevelCompleted::PayFor(c.kills, c.headshots);
    EXPECT_EQ(pay.killCash, c.killCash) << c.kills;
    EXPECT_EQ(pay.headshotCash, c.headshotCash) << c.headshots;
    EXPECT_EQ(pay.Total(), std::min<int64_t>(int64_t{c.killCash} + c.headshotCash, INT_MAX));
  }
}

// The level's targets killed in the shipped scene are paid; the counters count up from "+0".
TEST_F(UILevelCompletedTest, TheScreenPaysTheTrackersKills) {
  ObjectivesTracker* tracker = The::Tracker.Get();
  ASSERT_NE(tracker, nullptr);
  const std::vector<ObjectivesTracker::Target> targets = tracker->Enemies();
  ASSERT_GE(targets.size(), 2u);
  targets[0].first->SetDead(Actor::DeathCause::Headshot);
  targets[1].first->SetDead(Actor::DeathCause::Body);
  const int cash = Var::save->cash;
  UILevelCompleted* screen = Open();
  EXPECT_EQ(screen->levelText->GetText(), "MISSION 1");
  EXPECT_EQ(screen->level->GetText(), "+0");
  EXPECT_EQ(screen->headshot->GetText(), "+0");
  EXPECT_EQ(Var::save->cash, cash + 50);
  StepSeconds(1.1);
  EXPECT_EQ(screen->level->GetText(), "+40");
  EXPECT_EQ(screen->headshot->GetText(), "+10");
  EXPECT_EQ(SaveOnDisk().cash, cash + 50);
}

// The strip has one element per slot of the world: played up to the level just won, the kind of
// each slot ahead, the special mark on played special slots; the title names the world.
TEST_F(UILevelCompletedTest, TheWorldStripShowsPlayedAndAheadSlots) {
  const std::vector<Level::Type>& slots = WorldInfo::GetCurrentWorldStructure().structure;
  const auto boss = std::find(slots.begin(), slots.end(), Level::Type::Boss);
  ASSERT_NE(boss, slots.end());
  const int bossSlot = static_cast<int>(boss - slots.begin());
  for (const int next : {bossSlot, bossSlot + 1}) {
    SCOPED_TRACE(testing::Message() << "next slot " << next);
    Var::save->world.current_world_index = next;
    const UIWorldProgress* strip = Open()->worldProgress.Get();
    EXPECT_EQ(strip->name->GetText(), "BARRY'S BAKERY");
    const eng::Transform* list = strip->list.Get();
    ASSERT_EQ(list->ChildCount(), static_cast<int>(slots.size()));
    const auto shown = [list](int slot, int marker) {
      return list->GetChild(slot)->GetChild(marker)->GetGameObject()->ActiveSelf();
    };
    EXPECT_TRUE(shown(next - 1, UIWorldProgress::Played));
    EXPECT_FALSE(shown(next - 1, UIWorldProgress::Ahead));
    if (next < list->ChildCount()) {
      EXPECT_TRUE(shown(next, UIWorldProgress::Ahead));
    }
    EXPECT_EQ(shown(bossSlot, UIWorldProgress::Boss), next == bossSlot);
    EXPECT_EQ(shown(bossSlot, UIWorldProgress::Special), next > bossSlot);
    Screen()->Hide();
  }
}

// Over successive wins the normal bar goes 35 % to 42 % and on by 7, completes on the eighth and
// then starts from 0; the epic bar goes 25 % to 28 % and on by 3. A completed bar resets its
// progress, and the one that passed its limit moves the unlock place on.
TEST_F(UILevelCompletedTest, TheSkinBarsFillOverSeveralWins) {
  PlayerSave& player = Var::save->player;
  for (int win = 1; win <= 9; ++win) {
    SCOPED_TRACE(testing::Message() << "win " << win);
    UILevelCompleted* screen = Open();
    ASSERT_TRUE(Active(screen->skins.Get()));
    ASSERT_TRUE(Active(screen->epicSkins.Get()));
    const int from = win <= 8 ? 35 + 7 * (win - 1) : 0;
    EXPECT_EQ(screen->skinPercentage->GetText(), std::to_string(from) + "%");
    EXPECT_FLOAT_EQ(screen->skinFill->FillAmount(), static_cast<float>(from) / 100);
    EXPECT_EQ(screen->SkinWillUnlock(), win == 8);
    EXPECT_EQ(player.skin_unlock_progress, win == 8 ? 0 : from + 7);
    EXPECT_EQ(Var::save->cooldowns.skin_unlock_index, win >= 8 ? 1 : 0);
    EXPECT_EQ(player.skin_epic_unlock_progress, 25 + 3 * win);
    EXPECT_FALSE(screen->EpicSkinWillUnlock());
    screen->Hide();
    // The popups of the eighth win are not the point here.
    eng::Tweens::KillTarget(screen);
  }
  UILevelCompleted* screen = Open();
  StepSeconds(2);
  EXPECT_FLOAT_EQ(screen->skinFill->FillAmount(), 0.14f);
  EXPECT_EQ(screen->skinPercentage->GetText(), "14%");
}

// A bar past its limit, or one pushed to 100 by a large increase, completes; the epic bar's
// completion takes the unlock place on only past the limit.
TEST_F(UILevelCompletedTest, ABarCompletesAtItsLimitOrAtAHundred) {
  struct Case {
    int progress;
    int limit;
    int increase;
    bool unlocks;
    int indexAfter;
  };
  for (const Case& c : {Case{77, 80, 7, false, 0}, Case{84, 80, 7, true, 1},
                        Case{94, 95, 7, true, 0}, Case{-5, 80, 7, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "progress " << c.progress);
    NewProcess();
    UseRemote({{"skins_config", Remote()["skins_config"]},
               {"ui_level_completed_skins_limit", c.limit},
               {"ui_level_completed_skins_increase", c.increase}});
    StartStore();
    Var::save->player.skin_unlock_progress = c.progress;
    Var::save->cooldowns.skin_unlock_index = 3;  // not a first showing
    const UILevelCompleted* screen = Open();
    EXPECT_EQ(screen->SkinWillUnlock(), c.unlocks);
    EXPECT_EQ(Var::save->cooldowns.skin_unlock_index, 3 + c.indexAfter);
    EXPECT_EQ(Var::save->player.skin_unlock_progress, c.unlocks ? 0 : c.progress + c.increase);
  }
}

// With every normal skin owned only the epic bar is left: it takes the large bar with its text.
TEST_F(UILevelCompletedTest, OnlyAnEpicSkinLeftTakesTheLargeBar) {
  Var::save->arsenal.GetGunData(AWP)->skins = {0, 1, 2, 3};
  UILevelCompleted* screen = Open();
  EXPECT_TRUE(Active(screen->skins.Get()));
  EXPECT_FALSE(Active(screen->epicSkins.Get()));
  EXPECT_FALSE(Active(screen->newSkinsText.Get()));
  EXPECT_EQ(screen->skinPercentage->GetText(), "EPIC SKIN");
  EXPECT_EQ(screen->skinFill->GetSprite(), screen->epicLargeSprite.Get());
  EXPECT_EQ(Var::save->player.skin_epic_unlock_progress, 28);
  EXPECT_EQ(Var::save->player.skin_unlock_progress, 0);
  // Nothing left at all: no bar, and no progress moves.
  Var::save->arsenal.GetGunData(AWP)->skins = {0, 1, 2, 3, 6};
  screen->Hide();
  Open();
  EXPECT_FALSE(Active(screen->skins.Get()));
  EXPECT_FALSE(Active(screen->epicSkins.Get()));
  EXPECT_EQ(Var::save->player.skin_epic_unlock_progress, 28);
}

// Both bars complete on one win: the skin popup after 2 s, then the epic popup, then the buttons.
TEST_F(UILevelCompletedTest, BothBarsCompletingOpenBothPopupsInTurn) {
  Var::save->player.skin_unlock_progress = 84;
  Var::save->player.skin_epic_unlock_progress = 97;
  Var::save->cooldowns.skin_unlock_index = 1;
  Var::save->cooldowns.skin_epic_unlock_index = 1;
  eng::Time::timeScale = 0;  // the popups wait in real time
  UILevelCompleted* screen = Open();
  const eng::CanvasGroup* group = screen->GetComponent<eng::CanvasGroup>();
  EXPECT_FALSE(Active(screen->nextBtn.Get()));
  StepSeconds(1.9);
  EXPECT_FALSE(Active(Popup(UI::SkinUnlocked)->GetGameObject()));
  StepSeconds(0.2);
  ASSERT_TRUE(Active(Popup(UI::SkinUnlocked)->GetGameObject()));
  EXPECT_EQ(Popup(UI::SkinUnlocked)->GunType(), AWP);
  EXPECT_FALSE(group->Interactable());
  EXPECT_EQ(group->Alpha(), 0);
  Popup(UI::SkinUnlocked)->OnNoThanks();
  ASSERT_TRUE(Active(Popup(UI::EpicSkinUnlocked)->GetGameObject()));
  EXPECT_FALSE(Active(screen->nextBtn.Get()));
  Popup(UI::EpicSkinUnlocked)->OnNoThanks();
  EXPECT_TRUE(Active(screen->nextBtn.Get()));
  EXPECT_TRUE(group->Interactable());
  eng::Time::timeScale = 1;
  StepSeconds(0.2);
  EXPECT_EQ(group->Alpha(), 1);
}

// A popup that finds nothing to offer hides itself while it opens: the screen comes back at once.
TEST_F(UILevelCompletedTest, APopupWithNothingToOfferLeadsStraightBack) {
  Var::save->player.skin_unlock_progress = 84;
  Var::save->cooldowns.skin_unlock_index = 1;
  eng::Time::timeScale = 0;
  UILevelCompleted* screen = Open();
  ASSERT_TRUE(screen->SkinWillUnlock());
  Var::save->arsenal.GetGunData(AWP)->skins = {0, 1, 2, 3};
  StepSeconds(2.1);
  EXPECT_FALSE(Active(Popup(UI::SkinUnlocked)->GetGameObject()));
  EXPECT_TRUE(Active(screen->nextBtn.Get()));
  EXPECT_TRUE(screen->GetComponent<eng::CanvasGroup>()->Interactable());
}

// A boss level offers its reward behind an advertisement, the no-thanks button after 3 s. Watched
// within those 3 s it pays, the no-thanks button never comes, and the screen leaves 3 s later.
TEST_F(UILevelCompletedTest, ABossLevelsRewardIsWatchedFor) {
  WaitForAd(UILevelCompleted::kBossPlacement);
  eng::Time::timeScale = 0;
  UILevelCompleted* screen = Open(Level::Type::Boss);
  const int cash = Var::save->cash;
  EXPECT_FALSE(Active(screen->nextBtn.Get()));
  EXPECT_TRUE(Active(screen->bossBtn->GetGameObject()));
  EXPECT_EQ(screen->bossReward->GetText(), "+500");
  CountLoads();
  Tap(*screen, "Boss");
  StepSeconds(2.1);
  EXPECT_EQ(Var::save->cash, cash + 500);
  EXPECT_FALSE(Active(screen->bossBtn->GetGameObject()));
  EXPECT_FALSE(screen->GetComponent<eng::CanvasGroup>()->Interactable());
  StepSeconds(1.5);
  EXPECT_FALSE(Active(screen->noThanks.Get()));
  EXPECT_FALSE(screen->Leaving());
  StepSeconds(1.6);
  EXPECT_TRUE(screen->Leaving());
  eng::Time::timeScale = 1;
  StepSeconds(3);
  EXPECT_EQ(loads, 1);
}

// Leaving happens once: a double tap on next, or no thanks and then the boss reward, reload once.
TEST_F(UILevelCompletedTest, LeavingHappensOnce) {
  WaitForAd(UILevelCompleted::kBossPlacement);
  Var::save->level = 4;  // the interstitial is due
  UILevelCompleted* screen = Open();
  CountLoads();
  Tap(*screen, "Next");
  EXPECT_EQ(eng::PublisherSdkAds::Showing(), UILevelCompleted::kInterstitial);
  EXPECT_FALSE(Active(screen->nextBtn.Get()));
  EXPECT_FALSE(screen->GetComponent<eng::CanvasGroup>()->Interactable());
  screen->OnNext();
  StepSeconds(4);
  EXPECT_EQ(loads, 1);

  eng::Time::timeScale = 0;
  screen = Open(Level::Type::Boss);
  const int cash = Var::save->cash;
  CountLoads();
  loads = 0;
  StepSeconds(3.1);
  Tap(*screen, "NoThanks");
  EXPECT_FALSE(Active(screen->noThanks.Get()));
  EXPECT_FALSE(Active(screen->bossBtn->GetGameObject()));
  // A reward that arrives after no thanks still pays, and leads nowhere new.
  screen->OnBossReward();
  EXPECT_EQ(Var::save->cash, cash + 500);
  eng::Time::timeScale = 1;
  StepSeconds(6);
  EXPECT_EQ(loads, 1);
}

// The upgrades screen follows a win once the next level is above the remote minimum and its
// cooldown has run out; otherwise the cooldown counts down and the scene reloads.
TEST_F(UILevelCompletedTest, TheUpgradesScreenFollowsWhenDue) {
  struct Case {
    int level;
    int cooldown;
    bool upgrades;
    int cooldownAfter;
  };
  for (const Case& c : {Case{7, 0, true, 3}, Case{6, 0, false, 0}, Case{8, 2, false, 1}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    NewProcess();
    StartStore();
    Var::save->level = c.level;
    Var::save->cooldowns.upgrades_cooldown = c.cooldown;
    UILevelCompleted* screen = Open();
    screen->OnNext();
    const UIPanel* upgrades = The::UI->GetPanel<UIPanel>(UI::Upgrades);
    EXPECT_EQ(Active(upgrades->GetGameObject()), c.upgrades);
    EXPECT_EQ(UIFader::Instance->start, !c.upgrades);
    EXPECT_EQ(Var::save->cooldowns.upgrades_cooldown, c.cooldownAfter);
  }
}

}  // namespace
