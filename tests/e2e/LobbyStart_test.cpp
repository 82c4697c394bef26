// A level started as a player starts it, in the shipped scene: a returning player at the no-ads
// offer's level with two keys and a phone passes the pre-level popups (the chest room, where two
// keys open two suitcases before the way out, the gem chest room and the no-ads offer, both
// declined), sees the lobby and its objectives, puts a finger on the start target, which raises the
// scope and starts the level, and lifts it: the first shot.
#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/ui/UIController.h"
#include "engine/Connection.h"
#include "engine/Log.h"
#include "meta/UIChestRoom.h"
#include "meta/UIChestRoomSuitcase.h"
#include "meta/UIGemChestRoom.h"
#include "player/Controls.h"
#include "player/PlayScene.h"
#include "player/UIGameplay.h"
#include "ui/RectTransform.h"

namespace {

class LobbyStartTest : public test::PlayScene {
 protected:
  // A finger on the point of the world where the rooms' camera shows it, then lifted.
  void TapWorld(const eng::Vector3& at) {
    const eng::Vector3 p = UIChestRoomBase::PerspectiveCamera()->WorldToScreenPoint(at);
    Press({p.x, p.y});
    StepFrames(1);
    Lift();
    StepFrames(1);
  }

  void TapButton(const eng::Component& root, const char* path) {
    const eng::Transform* at = root.GetTransform()->Find(path);
    ASSERT_NE(at, nullptr) << path;
    Press(at->GetGameObject()->GetComponent<eng::RectTransform>()->ScreenRect().Center());
    StepFrames(1);
    Lift();
    StepFrames(1);
  }
};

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
  ASSERT_EQ(panel->Step(), UIGameplay::UIDisplayOrder::ChestRoom);
  EXPECT_EQ(Var::save->keys, 0) << "the room took its two keys";
  auto* chests = The::UI->GetPanel<UIChestRoom>(UI::ChestRoom);
  ASSERT_NE(chests, nullptr);
  StepSeconds(1.5);
  for (const char* suitcase : {"Suitcase_1", "Suitcase_4", "Suitcase_2"})
    TapWorld(chests->room->GetTransform()->Find(suitcase)->Position());
  EXPECT_EQ(chests->Opened(), 2);
  StepSeconds(3.5);
  TapButton(*chests, "NoThanks");
  ASSERT_EQ(panel->Step(), UIGameplay::UIDisplayOrder::EpicChestRoom);
  EXPECT_EQ(Var::save->phones, 0);
  auto* gems = The::UI->GetPanel<UIGemChestRoom>(UI::GemChestRoom);
  ASSERT_NE(gems, nullptr);
  StepSeconds(1.5);
  TapButton(*gems, "NoThanks");
  StepFrames(2);
  ASSERT_EQ(panel->Step(), UIGameplay::UIDisplayOrder::NoAdsOffer);
  TapButton(*The::UI->GetPanel<UIPanel>(UI::NoAdsOffer), "NoThanks");
  ASSERT_EQ(panel->Step(), UIGameplay::UIDisplayOrder::Gameplay);
  for (const char* missing : {"Missing UI ChestRoom", "Missing UI Objectives"})
    EXPECT_FALSE(log.Contains(missing, eng::LogLevel::Error)) << missing;
  // The lobby opens the mission's objectives.
  const UIPanel* objectives = The::UI->GetPanel<UIPanel>(UI::Objectives);
  ASSERT_NE(objectives, nullptr);
  EXPECT_TRUE(objectives->GetGameObject()->ActiveInHierarchy());
  EXPECT_FALSE(UIChestRoomBase::PerspectiveCamera()->GetGameObject()->ActiveSelf());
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
