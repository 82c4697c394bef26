/*
 * Checks the delayed-call clock: After queues a call with a delay in seconds and returns an id,
 * and stepping frames runs the calls that have come due. The tests pin the order of the calls,
 * their independence from the game's time scale, and what cancelling does.
 */
#include "services/PublisherSdkClock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Time.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class PublisherSdkClockTest : public test::EngineTest {};

TEST_F(PublisherSdkClockTest, AnswersComeOnALaterFrameInUnscaledTime) {
  std::string order;
  PublisherSdkClock::After(0, [&] { order += "a"; });
  PublisherSdkClock::After(0.5f, [&] { order += "c"; });
  PublisherSdkClock::After(0, [&] { order += "b"; });
  PublisherSdkClock::RunDue();
  EXPECT_EQ(order, "") << "nothing runs in the frame that asked";
  StepFrames(1);
  EXPECT_EQ(order, "ab");
  // Time stopped for the game does not stop the SDK.
  Time::timeScale = 0;
  // At 60 frames a second 0.5 s is 30 frames; 1 + 28 = 29 have passed after this step, so "c"
  // still waits for one more.
  StepFrames(28);
  EXPECT_EQ(order, "ab");
  StepFrames(1);
  EXPECT_EQ(order, "abc");
}

TEST_F(PublisherSdkClockTest, CancelDropsACallEvenFromACallOfTheSameFrame) {
  int runs = 0;
  PublisherSdkClock::CallId second = 0;
  // Captures `second` by reference, so it cancels the id assigned on the next line, not the 0 held
  // now.
  PublisherSdkClock::After(0, [&] { PublisherSdkClock::Cancel(second); });
  second = PublisherSdkClock::After(0, [&] { ++runs; });
  EXPECT_TRUE(PublisherSdkClock::IsPending(second));
  // A call asked for from a call runs on a later frame.
  PublisherSdkClock::After(0, [&] { PublisherSdkClock::After(0, [&] { runs += 10; }); });
  StepFrames(1);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(PublisherSdkClock::IsPending(second));
  StepFrames(1);
  EXPECT_EQ(runs, 10);
}

}  // namespace
}  // namespace eng
