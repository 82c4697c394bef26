/*
 * Opens the pause screen and checks what it does to the time scale, to game time and to the active
 * scene. Resume hands back the scale found on opening, while Home leaves through a scene load that
 * brings the scale to 1.
 */
#include "meta/UIPause.h"

#include <gtest/gtest.h>

#include "core/Gameplay.h"
#include "engine/Connection.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "meta/MetaScreenFixture.h"

namespace {

class UIPauseTest : public test::MetaScreenFixture {};

// Opened in slow motion, the pause stops game time altogether, and resuming gives back the slow
// motion, not full speed.
TEST_F(UIPauseTest, PausingFreezesTimeAndResumingGivesBackTheScaleItFound) {
  Gameplay::SetScale(0.3f);
  The::UI->Show(UI::Pause);
  auto* pause = The::UI->GetPanel<UIPause>(UI::Pause);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0);
  const double game = eng::Time::TimeSinceStart();
  StepSeconds(2);
  EXPECT_DOUBLE_EQ(eng::Time::TimeSinceStart(), game) << "no game time passes while paused";
  Touch(*pause, "Resume");
  EXPECT_FALSE(pause->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 0.3f);
  StepSeconds(1);
  // One real second at a scale of 0.3 adds about 0.3 s of game time; the tolerance allows for
  // whole frames.
  EXPECT_NEAR(eng::Time::TimeSinceStart() - game, 0.3, 0.02);
}

TEST_F(UIPauseTest, HomeLeavesTheLevelThroughTheFaderOnceHoweverOftenTapped) {
  int loads = 0;
  eng::ScopedConnection changed = eng::SceneManager::activeSceneChanged.Subscribe(
      [&loads](eng::Scene*, eng::Scene*) { ++loads; });
  The::UI->Show(UI::Pause);
  auto* pause = The::UI->GetPanel<UIPause>(UI::Pause);
  Touch(*pause, "Home");
  Touch(*pause, "Home");
  // Resume after Home must neither call off the leaving nor start another load.
  Touch(*pause, "Resume");
  StepSeconds(3);
  EXPECT_EQ(loads, 1);
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 1) << "the new scene runs";
}

}  // namespace
