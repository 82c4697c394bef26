#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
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

}  // namespace
