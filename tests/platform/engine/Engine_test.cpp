#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

class QuitOnThirdFrame : public eng::Behaviour {
  ENG_OBJECT(QuitOnThirdFrame, eng::Behaviour)

 public:
  void Update() override {
    if (eng::Time::FrameCount() == 3) eng::Application::Quit();
  }
};

class EngineLoopTest : public test::EngineTest {};

TEST_F(EngineLoopTest, RunSecondsBeyondTheFrameCounterRunsUntilQuitAndNaNRunsNothing) {
  eng::Engine::RunSeconds(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(eng::Time::FrameCount(), 0);
  eng::GameObject::Create("Q")->AddComponent<QuitOnThirdFrame>();
  eng::Engine::RunSeconds(std::numeric_limits<double>::infinity());
  EXPECT_EQ(eng::Time::FrameCount(), 3);
}

// The fresh process that Init starts keeps the configured level rather than the reset's.
TEST_F(EngineLoopTest, InitStartsAtTheConfiguredLogLevel) {
  for (const eng::LogLevel level :
       {eng::LogLevel::Error, eng::LogLevel::Off, eng::LogLevel::Info}) {
    eng::EngineConfig config;
    config.contentFolder = FixtureContent();
    config.dataFolder = DataFolder();
    config.logLevel = level;
    ASSERT_TRUE(eng::Engine::Init(config));
    EXPECT_EQ(eng::Log::Level(), level);
  }
}

// Calendar time starts from the system clock in a fresh process, can be set, and moves with the
// frames' unscaled time.
TEST_F(EngineLoopTest, UtcNowStartsFromTheSystemClockAndMovesWithUnscaledTime) {
  eng::ResetRegistry::ResetAll();
  const double system =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(eng::Time::UtcNow(), system, 5.0);

  eng::Time::SetUtcNow(1000.0);
  eng::Time::timeScale = 0;
  StepSeconds(2);
  EXPECT_NEAR(eng::Time::UtcNow(), 1002.0, 1e-6);
  eng::Time::SetUtcNow(50.0);
  EXPECT_DOUBLE_EQ(eng::Time::UtcNow(), 50.0);
}

// A frame timer hears each stretch of the frame end in the loop's order, the fixed ones once per
// fixed step and none at time scale 0; a fresh start ends the calls.
TEST_F(EngineLoopTest, ThePhaseListenerHearsEachStretchOfTheFrameEnd) {
  using P = eng::FramePhase;
  std::vector<P> heard;
  eng::Engine::SetPhaseListener([&heard](P phase) { heard.push_back(phase); });
  eng::Engine::SetFramesPerSecond(25);
  eng::Time::fixedDeltaTime = 0.02f;
  StepFrames(1);
  const std::vector<P> twoSteps{P::Input,      P::FixedUpdate, P::Physics,  P::FixedUpdate,
                                P::Physics,    P::Update,      P::Routines, P::Tweens,
                                P::LateUpdate, P::EndOfFrame};
  EXPECT_EQ(heard, twoSteps);

  heard.clear();
  eng::Time::timeScale = 0;
  StepFrames(1);
  const std::vector<P> noStep{P::Input,  P::Update,     P::Routines,
                              P::Tweens, P::LateUpdate, P::EndOfFrame};
  EXPECT_EQ(heard, noStep);

  heard.clear();
  Restart(FixtureContent());
  StepFrames(1);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
