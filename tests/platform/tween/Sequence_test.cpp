/*
 * Plays tweens, gaps and callbacks placed on one timeline, and compares values and recorded
 * callback frames with times worked out by hand. A test builds its timeline first and then steps
 * the engine at 60 frames a second. That order matters, because a started sequence refuses
 * additions. A tween handed to a sequence follows the sequence's clock and lifetime instead of its
 * own.
 */
#include "tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "support/EngineTest.h"
#include "tween/Tweens.h"

namespace eng {
namespace {

class SequenceTest : public test::EngineTest {
 protected:
  Tween Linear(float* value, float to, float duration) {
    return Tweens::To(value, to, duration).SetEase(Ease::Linear);
  }
  // Records "<name>@<frame>" when called.
  std::function<void()> Mark(const std::string& name) {
    // The frame number is read when the callback runs, not when Mark is called. The name is
    // captured by copy because the argument may be gone by then.
    return [this, name] {
      marks.push_back(name + "@" + std::to_string(static_cast<int>(Time::FrameCount())));
    };
  }
  std::vector<std::string> marks;
};

TEST_F(SequenceTest, PlacesTweensCallbacksAndIntervalsOnOneTimeline) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Sequence s = Tweens::NewSequence();
  // After the final shift a runs from 0.5 to 1.5 s and b from 0.5 to 1 s, "early" falls at 0.75 s,
  // "call" at 2 s, and c runs from 2.5 to 3 s. At 60 frames a second that gives the frames 30, 45,
  // 60, 120 and 180 expected below.
  s.Append(Linear(&a, 1.0f, 1.0f).OnStart(Mark("a")))      // 0..1
      .Join(Linear(&b, 1.0f, 0.5f).OnComplete(Mark("b")))  // 0..0.5
      .AppendInterval(0.5f)                                // to 1.5
      .AppendCallback(Mark("call"))                        // at 1.5
      .Insert(2.0f, Linear(&c, 1.0f, 0.5f))                // 2..2.5
      .InsertCallback(0.25f, Mark("early"))
      .PrependInterval(0.5f);  // everything half a second later
  s.OnComplete(Mark("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);

  StepSeconds(0.75);
  EXPECT_NEAR(a, 0.25f, 1e-3f);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  StepSeconds(1.75);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_NEAR(c, 0.0f, 1e-3f);
  StepSeconds(0.25);
  EXPECT_NEAR(c, 0.5f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_EQ(marks, (std::vector<std::string>{"a@30", "early@45", "b@60", "call@120", "done@180"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ATweenReadsItsStartValueWhenTheTimelineReachesIt) {
  float volume = 0.0f;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(&volume, -8.0f, 1.0f)).Append(Linear(&volume, 0.0f, 1.0f));
  StepSeconds(1.5);
  EXPECT_NEAR(volume, -4.0f, 1e-3f);  // halfway back from -8, not from the 0 of the start
}

TEST_F(SequenceTest, TheSequenceClockDrivesItsTweens) {
  Time::timeScale = 0.0f;
  float unscaled = 0.0f;
  float fast = 0.0f;
  Sequence s = Tweens::NewSequence();
  // Neither setting has an effect inside the sequence. After 0.5 s of scaled time both values read
  // 0.5, while a time scale of 3 of its own would have finished the second tween.
  s.Append(Linear(&unscaled, 1.0f, 1.0f).SetUnscaled())
      .Join(Linear(&fast, 1.0f, 1.0f).SetTimeScale(3.0f));
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(unscaled, 0.0f);  // the sequence runs in scaled time, which stands still
  Time::timeScale = 1.0f;
  StepSeconds(0.5);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
  EXPECT_NEAR(fast, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, EaseWarpsTheWholeTimeline) {
  float value = 0.0f;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(&value, 1.0f, 1.0f));
  // The ease bends the sequence's time, not the value. At 0.5 s OutQuad gives 1 - 0.5 * 0.5 =
  // 0.75, so the linear tween inside is played up to 0.75 s.
  s.SetEase(Ease::OutQuad);
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndCallAgain) {
  float alpha = 0.0f;
  Sequence s = Tweens::NewSequence();
  s.AppendInterval(0.5f)
      .Append(Linear(&alpha, 1.0f, 0.5f))
      .Append(Linear(&alpha, 0.0f, 0.5f))
      .InsertCallback(0.0f, Mark("loop"));
  // One pass lasts 1.5 s. The callback at time 0 runs in the first frame and again in frame 90,
  // where the second pass begins.
  s.SetLoops(3);
  StepSeconds(0.75);
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  StepSeconds(1.0);  // 0.25 s into the second loop: still in the interval
  EXPECT_NEAR(alpha, 0.0f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  EXPECT_EQ(marks, (std::vector<std::string>{"loop@1", "loop@90"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBack) {
  float value = 0.0f;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(&value, 1.0f, 0.5f)).AppendInterval(0.5f);
  s.SetLoops(2, LoopType::Yoyo);
  StepSeconds(1.75);
  // At 1.75 s the way back is 0.75 s old, so the timeline stands at 0.25 s, halfway through the
  // tween.
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedLoopsCountInTheItemsLength) {
  float x = 0.0f;
  Sequence s = Tweens::NewSequence();
  // Four ways of 0.3 s take up 1.2 s, so the whole is 1 + 1.2 + 0.75 = 2.95 s. At 1.45 s the item
  // has played 0.45 s, which is one and a half ways, and from 2.2 s on it rests at its start.
  s.AppendInterval(1.0f).Append(Linear(&x, 12.0f, 0.3f).SetRelative().SetLoops(4, LoopType::Yoyo));
  s.AppendInterval(0.75f);
  EXPECT_NEAR(s.Duration(), 2.95f, 1e-5f);
  StepSeconds(1.45);
  EXPECT_NEAR(x, 6.0f, 1e-2f);  // half of the way back
  StepSeconds(0.8);
  EXPECT_NEAR(x, 0.0f, 1e-3f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatIsInIt) {
  float a = 0.0f;
  float b = 0.0f;
  GameObject* go = GameObject::Create("Target");
  Tween inside = Linear(&a, 1.0f, 1.0f).SetId(7).SetTarget(go);
  Sequence s = Tweens::NewSequence();
  s.Append(inside).Append(Linear(&b, 1.0f, 1.0f));
  // KillTarget finds the sequence through this target, and the tweens inside die with it. b had
  // not been reached yet, so it keeps its 0.
  s.SetTarget(go);
  StepSeconds(0.5);
  Tweens::KillId(7);  // a tween in a sequence goes with its sequence, not on its own
  EXPECT_TRUE(inside.IsActive());
  Tweens::KillTarget(go);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(inside.IsActive());
  StepSeconds(1.0);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, ATweenWhoseTargetIsGoneIsSkippedAndTheRestPlays) {
  float a = 0.0f;
  float b = 0.0f;
  GameObject* go = GameObject::Create("Gone");
  Sequence s = Tweens::NewSequence();
  // A tween that loses its target is dropped without completing, so "a" must not be recorded. The
  // joined tween still fills the full second, which puts "done" at frame 60.
  s.Append(Linear(&a, 1.0f, 1.0f).SetTarget(go).OnComplete(Mark("a"))).Join(Linear(&b, 1.0f, 1.0f));
  s.OnComplete(Mark("done"));
  StepSeconds(0.25);
  Destroy(go);
  StepSeconds(1.0);
  EXPECT_LT(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(marks, (std::vector<std::string>{"done@60"}));
}

TEST_F(SequenceTest, ItsLengthHoldsWhenItsLastTweenDies) {
  float a = 0.0f;
  float b = 0.0f;
  GameObject* go = GameObject::Create("Gone");
  Sequence s = Tweens::NewSequence();
  // The second tween would start at 1 s, but its target is gone soon after 0.5 s. Its second stays
  // on the timeline as empty time, so "done" comes at 2 s and not when the first tween ends.
  s.Append(Linear(&a, 1.0f, 1.0f)).Append(Linear(&b, 1.0f, 1.0f).SetTarget(go));
  s.OnComplete(Mark("done"));
  StepSeconds(0.5);
  Destroy(go);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_TRUE(marks.empty());
  StepSeconds(0.75);
  EXPECT_EQ(marks, (std::vector<std::string>{"done@120"}));
}

TEST_F(SequenceTest, RefusesToChangeOnceStartedAndToTakeAStartedTween) {
  float a = 0.0f;
  float b = 0.0f;
  Tween running = Linear(&b, 1.0f, 1.0f);
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(&a, 1.0f, 1.0f));
  // One frame is enough to start both the sequence and the separate tween.
  StepFrames(1);
  s.Append(Tween()).AppendInterval(5.0f).AppendCallback(Mark("late"));
  Sequence other = Tweens::NewSequence();
  other.Append(running);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  // One warning for each refused call: three on s and one on other.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(b, 1.0f);  // still a tween of its own
  EXPECT_TRUE(marks.empty());
}

}  // namespace
}  // namespace eng
