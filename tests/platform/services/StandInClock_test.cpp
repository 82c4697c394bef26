#include "services/StandInClock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Time.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class StandInClockTest : public test::EngineTest {};

TEST_F(StandInClockTest, AnswersComeOnALaterFrameInUnscaledTime) {
  std::string order;
  StandInClock::After(0, [&] { order += "a"; });
  StandInClock::After(0.5f, [&] { order += "c"; });
  StandInClock::After(0, [&] { order += "b"; });
  StandInClock::RunDue();
  EXPECT_EQ(order, "") << "nothing runs in the frame that asked";
  StepFrames(1);
  EXPECT_EQ(order, "ab");
  // Time stopped for the game does not stop the services.
  Time::timeScale = 0;
  StepFrames(28);
  EXPECT_EQ(order, "ab");
  StepFrames(1);
  EXPECT_EQ(order, "abc");
}

TEST_F(StandInClockTest, CancelDropsACallEvenFromACallOfTheSameFrame) {
  int runs = 0;
  StandInClock::CallId second = 0;
  StandInClock::After(0, [&] { StandInClock::Cancel(second); });
  second = StandInClock::After(0, [&] { ++runs; });
  EXPECT_TRUE(StandInClock::IsPending(second));
  // A call asked for from a call runs on a later frame.
  StandInClock::After(0, [&] { StandInClock::After(0, [&] { runs += 10; }); });
  StepFrames(1);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(StandInClock::IsPending(second));
  StepFrames(1);
  EXPECT_EQ(runs, 10);
}

}  // namespace
}  // namespace eng
