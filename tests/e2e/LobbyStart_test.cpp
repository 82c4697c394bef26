// A level started as a player starts it, in the shipped scene: a returning player at the no-ads
// offer's level with two keys and a phone passes the pre-level popups (the chest rooms are not in
// the scene yet, so each is skipped and costs nothing; the offer is declined), sees the lobby and
// its objectives, puts a finger on the start target, which raises the scope and starts the level,
// and lifts it: the first shot.
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/ui/UIController.h"
#include "engine/Connection.h"
#include "engine/Log.h"
#include "player/Controls.h"
#include "player/PlayScene.h"
#include "player/UIGameplay.h"
#include "ui/RectTransform.h"

namespace {

class LobbyStartTest : public test::PlayScene {};

TEST_F(LobbyStartTest, AFingerOnTheStartTargetStartsTheLevelAfterThePopupsAndLiftingItShoots) {
  StartGame();
  Var::save->level = 10;
  Var::save->keys = 2;
  Var::save->phones = 1;
  Var::save->world.current_world_index = 0;
  StartLevel();
  for (int i = 0; i < 10 && !gameplay->IsGameReady(); ++i)
    StepFrames(1);
  auto* panel = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Step(), UIGameplay::UIDisplayOrder::NoAdsOffer);
  const auto centre = [](const eng::Transform& at) {
    const auto corners = at.GetComponent<eng::RectTransform>()->WorldCorners();
    const eng::Vector3 p = The::UICamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return eng::Vector2{p.x, p.y};
  };
  Press(centre(*The::UI->GetPanel<UIPanel>(UI::NoAdsOffer)->GetTransform()->Find("NoThanks")));
  StepFrames(1);
  Lift();
  StepFrames(1);
  ASSERT_EQ(panel->Step(), UIGameplay::UIDisplayOrder::Gameplay);
  for (const char* missing :
       {"Missing UI ChestRoom", "Missing UI GemChestRoom"})
    EXPECT_TRUE(log.Contains(missing, eng::LogLevel::Error)) << missing;
  // The lobby opens the mission's objectives.
  EXPECT_FALSE(log.Contains("Missing UI Objectives", eng::LogLevel::Error));
  const UIPanel* objectives = The::UI->GetPanel<UIPanel>(UI::Objectives);
  ASSERT_NE(objectives, nullptr);
  EXPECT_TRUE(objectives->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(Var::save->keys, 2) << "no room opened, no key spent";
  EXPECT_EQ(Var::save->phones, 1);
  EXPECT_FALSE(gameplay->IsGameRunning());

  int shots = 0;
  eng::ScopedConnection shot = Controls::onShoot.Subscribe([&shots](eng::Vector3 direction) {
    ++shots;
    eng::Log::Info("First shot along ({:.3f}, {:.3f}, {:.3f})", direction.x, direction.y,
                   direction.z);
  });
  const eng::Vector2 start = StartTargetOnScreen();
  eng::Log::Info("A finger on the start target at ({:.0f}, {:.0f})", start.x, start.y);
  Press(start);
  StepSeconds(1);
  EXPECT_TRUE(gameplay->IsGameRunning());
  EXPECT_EQ(controls->GetFocus(), Focus::Focused);
  Lift();
  StepFrames(5);
  EXPECT_EQ(shots, 1);
}

}  // namespace
