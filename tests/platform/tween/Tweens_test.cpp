/*
 * Runs single tweens through their whole life: delay, start, loops, pause, completion and kill, in
 * scaled and unscaled time. A test makes a tween on a local value, steps the engine a known time
 * and compares the value with simple arithmetic, mostly with a linear ease. Tween objects are
 * handles, so a copy controls the same tween, and a handle whose tween is gone does nothing.
 * Callbacks run inside the stepping pass, which is why killing and creating tweens from them has
 * tests of its own.
 */
#include "tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class TweensTest : public test::EngineTest {
 protected:
  // 0 to 1 over 1 s, linear, so the value reads as the seconds played.
  Tween Linear(float* value, float duration = 1.0f) {
    // The end is fixed at 1, so with another duration the value reads as the share played.
    return Tweens::To(value, 1.0f, duration).SetEase(Ease::Linear);
  }
};

// The expected field holds the seconds the tween's own clock should count, not the value it should
// reach.
struct ClockCase {
  float timeScale;
  bool unscaled;
  double realSeconds;
  float expected;
};

class TweenClockTest : public TweensTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, AdvancesByItsClock) {
  const ClockCase& c = GetParam();
  Time::timeScale = c.timeScale;
  float value = 0.0f;
  float delayed = 0.0f;
  Linear(&value, 2.0f).SetUnscaled(c.unscaled);
  // The delay runs on the same clock as the tween. With 1 s counted, the value is (1 - 0.25) / 2 =
  // 0.375; with only 0.2 s counted the delay is not over, and the value stays 0.
  Linear(&delayed, 2.0f).SetUnscaled(c.unscaled).SetDelay(0.25f);
  StepSeconds(c.realSeconds);
  EXPECT_NEAR(value, c.expected / 2.0f, 1e-4f);
  EXPECT_NEAR(delayed, std::max(c.expected - 0.25f, 0.0f) / 2.0f, 1e-4f);
}

// The time scale slows or stops only the scaled rows; the unscaled ones count the full real
// second, even at a scale of 0.
INSTANTIATE_TEST_SUITE_P(TimeScales, TweenClockTest,
                         ::testing::Values(ClockCase{1.0f, false, 1.0, 1.0f},
                                           ClockCase{0.2f, false, 1.0, 0.2f},
                                           ClockCase{0.2f, true, 1.0, 1.0f},
                                           ClockCase{0.0f, false, 1.0, 0.0f},
                                           ClockCase{0.0f, true, 1.0, 1.0f}));

TEST_F(TweensTest, StartValueIsReadWhenTheDelayEnds) {
  float value = 0.0f;
  int starts = 0;
  Linear(&value).SetDelay(0.5f).OnStart([&] { ++starts; });
  StepSeconds(0.25);
  EXPECT_EQ(starts, 0);
  value = 5.0f;  // the game moves it during the delay
  // This brings the total to 1 s: the delay ends at 0.5 s and the tween then plays for half of its
  // second.
  StepSeconds(0.25 + 0.5);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(value, 3.0f, 1e-3f);  // halfway from 5 to 1
}

TEST_F(TweensTest, GetterSetterTweensBlendEachType) {
  Vector3 v;
  int n = 0;
  Color c = Color::black();
  // These tweens work through a getter and a setter instead of a pointer, and a quarter of the way
  // is checked for each type. The alpha is 1 at both ends, so it must not move.
  Tweens::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(2, 4, 6), 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return n; }, [&](int x) { n = x; }, 10, 1.0f).SetEase(Ease::Linear);
  Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1.0f)
      .SetEase(Ease::Linear);
  StepSeconds(0.25);
  EXPECT_TRUE(Vector3::Approximately(v, Vector3(0.5f, 1, 1.5f), 1e-3f));
  EXPECT_EQ(n, 3);  // 2.5 rounds away from zero
  EXPECT_TRUE(Color::Approximately(c, Color(0.25f, 0.25f, 0.25f, 1), 1e-3f));
}

TEST_F(TweensTest, RelativeEndIsAnOffsetFromTheStart) {
  float value = 3.0f;
  // The end is 3 + 2 = 5; taken as an absolute value it would be 2.
  Tweens::To(&value, 2.0f, 0.5f).SetRelative();
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweensTest, DefaultEaseIsOutQuad) {
  float value = 0.0f;
  Tweens::To(&value, 1.0f, 1.0f);
  // No ease is set, so halfway gives 1 - 0.5 * 0.5 = 0.75 where a linear tween would give 0.5.
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.75f, 1e-3f);
}

// One loop takes 1 s, so the whole part of the time is the number of finished loops and the rest
// is the place in the current one. A loop count of -1 never ends.
struct LoopCase {
  LoopType type;
  int loops;
  double at;
  float expected;
};

class TweenLoopTest : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAtTime) {
  const LoopCase& c = GetParam();
  float value = 0.0f;
  Linear(&value).SetLoops(c.loops, c.type);
  StepSeconds(c.at);
  EXPECT_NEAR(value, c.expected, 1e-3f);
}

// At 1.25 s the second loop is a quarter done: Restart gives 0.25, Yoyo 1 - 0.25 = 0.75 and
// Incremental 1 + 0.25. The rows at 5 s lie past the end, where Yoyo rests at 0 after two loops
// but at 1 after three. At 10.5 s ten loops are done, so an endless Yoyo is on its way out again.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 1.25, 0.25f},
                                           LoopCase{LoopType::Yoyo, 3, 1.25, 0.75f},
                                           LoopCase{LoopType::Incremental, 3, 1.25, 1.25f},
                                           LoopCase{LoopType::Restart, 3, 5.0, 1.0f},
                                           LoopCase{LoopType::Yoyo, 2, 5.0, 0.0f},
                                           LoopCase{LoopType::Yoyo, 3, 5.0, 1.0f},
                                           LoopCase{LoopType::Incremental, 3, 5.0, 3.0f},
                                           LoopCase{LoopType::Yoyo, -1, 10.5, 0.5f},
                                           LoopCase{LoopType::Incremental, -1, 10.5, 10.5f}));

TEST_F(TweensTest, YoyoPlaysTheEaseBackwards) {
  float value = 0.0f;
  Tweens::To(&value, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  // Easing the way back afresh would give 1 - 0.25 * 0.25 = 0.9375 here, so the check tells the
  // two apart.
  StepSeconds(1.25);
  EXPECT_NEAR(value, 0.5625f, 1e-3f);  // InQuad(0.75): the way back retraces the way out
}

TEST_F(TweensTest, LoopsKeepTheirCountAndWayWhenATweenChangesMidPlay) {
  float value = 0.0f;
  int updates = 0;
  Tween t = Linear(&value).SetLoops(4, LoopType::Yoyo);
  StepSeconds(1.25);
  EXPECT_NEAR(value, 0.75f, 1e-3f);
  // The new scale applies only from here on. The 1.25 s already played must not be rescaled, or
  // the tween would jump to another loop.
  t.SetTimeScale(2.0f).OnUpdate([&] { ++updates; });
  StepSeconds(0.25);  // 1.75 s of its own time: still on the way back
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  // A quarter of a second is 15 frames, with one update in each whatever the tween's time scale.
  EXPECT_EQ(updates, 15);
  StepSeconds(1.0);  // 3.75 s: the last loop, back again
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, CompletionAutoKillsUnlessAskedNot) {
  float a = 0.0f;
  float b = 0.0f;
  std::vector<std::string> calls;
  const Tween kept = Linear(&a).SetAutoKill(false).OnComplete([&] { calls.push_back("a done"); });
  const Tween gone = Linear(&b).OnComplete([&] { calls.push_back("b done"); }).OnKill([&] {
    calls.push_back("b killed");
  });
  StepSeconds(1.0);
  // For one tween the completion comes before the kill. The tween kept alive completes too, but
  // stays active and no longer plays.
  EXPECT_EQ(calls, (std::vector<std::string>{"a done", "b done", "b killed"}));
  EXPECT_TRUE(kept.IsActive());
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_FALSE(kept.IsPlaying());
  EXPECT_FALSE(gone.IsActive());

  // The copy is a handle to the same tween and is needed because kept is const. Restart puts the
  // start value back at once, before any step.
  Tween restarted = kept;
  restarted.Restart();
  EXPECT_FLOAT_EQ(a, 0.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
}

TEST_F(TweensTest, PauseHoldsAndPlayResumes) {
  float value = 0.0f;
  Tween t = Linear(&value);
  StepSeconds(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // The time spent paused is lost to the tween, so it resumes from 0.25 and does not catch up.
  StepSeconds(0.5);
  EXPECT_NEAR(value, 0.25f, 1e-3f);
  t.Play();
  StepSeconds(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweensTest, KillWithOrWithoutCompleting) {
  float a = 0.0f;
  float b = 0.0f;
  std::vector<std::string> calls;
  Tween ta = Linear(&a).OnComplete([&] { calls.push_back("a done"); }).OnKill([&] {
    calls.push_back("a killed");
  });
  Tween tb = Linear(&b).SetLoops(-1).OnComplete([&] { calls.push_back("b done"); });
  StepSeconds(0.25);
  ta.Kill();
  // Kill with true first moves the value to its end and calls OnComplete. A plain Kill does
  // neither and only calls OnKill.
  tb.Kill(true);
  EXPECT_NEAR(a, 0.25f, 1e-3f);  // stays where it stood
  EXPECT_FLOAT_EQ(b, 1.0f);      // an endless tween completes at the end of its loop
  EXPECT_EQ(calls, (std::vector<std::string>{"a killed", "b done"}));
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  StepSeconds(0.25);
  EXPECT_NEAR(a, 0.25f, 1e-3f);
}

TEST_F(TweensTest, KillByIdAndByTargetLeaveTheOthers) {
  GameObject* rocket = GameObject::Create("Rocket");
  GameObject* other = GameObject::Create("Other");
  float values[4] = {};
  int fired = 0;
  Linear(&values[0]).SetId(1337);
  // A delayed call takes an id like any tween, so KillId below stops it before its time and fired
  // stays 0.
  Tweens::DelayedCall(0.5f, [&] { ++fired; }).SetId(1337);
  Linear(&values[1]).SetId(1338);
  Linear(&values[2]).SetTarget(rocket);
  Linear(&values[3]).SetTarget(other);
  StepSeconds(0.25);
  Tweens::KillId(1337);
  // The second argument completes the tween before it is removed, so values[2] jumps from 0.25 to
  // 1.
  Tweens::KillTarget(rocket, true);
  StepSeconds(0.5);
  EXPECT_EQ(fired, 0);
  EXPECT_NEAR(values[0], 0.25f, 1e-3f);
  EXPECT_NEAR(values[1], 0.75f, 1e-3f);
  EXPECT_FLOAT_EQ(values[2], 1.0f);
  EXPECT_NEAR(values[3], 0.75f, 1e-3f);
  // The two left are the one with id 1338 and the one aimed at the other object.
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  Tweens::KillAll();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, DestroyedTargetsDieWithoutCallbacks) {
  GameObject* go = GameObject::Create("Bar");
  Transform* transform = go->GetTransform();
  float value = 0.0f;
  int calls = 0;
  const auto count = [&] { ++calls; };
  const Tween t = Tweens::To([transform] { return transform->LocalPosition().x; },
                             [transform](float x) {
                               transform->SetLocalPosition({x, 0, 0});
                             },
                             1.0f, 1.0f)
                      .SetTarget(transform)
                      .OnUpdate(count)
                      .OnComplete(count)
                      .OnKill(count);
  const Tween paused = Linear(&value).SetTarget(go).OnKill(count);
  // A paused tween is not stepped, yet it must still be removed once its target is gone. The
  // temporary copy gets around the const handle.
  Tween(paused).Pause();
  Tweens::DelayedCall(0.5f, count).SetTarget(go);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  Destroy(go);
  StepFrames(1);  // the object goes at the end of this frame
  // The first tween may still update in the frame that destroys the object, so the count is taken
  // after it. From then on nothing may be called, OnKill included.
  const int before = calls;
  StepSeconds(2.0);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(paused.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, DelayedCallsInScaledAndUnscaledTime) {
  // At this scale a scaled second lasts 5 real seconds. The steps stop just before and just after
  // 1 s and 5 s, so each call is seen to come neither early nor late.
  Time::timeScale = 0.2f;
  std::vector<std::string> calls;
  Tweens::DelayedCall(1.0f, [&] { calls.push_back("scaled"); });
  Tweens::DelayedCall(
      1.0f, [&] { calls.push_back("unscaled"); }, true);
  StepSeconds(0.9);
  EXPECT_TRUE(calls.empty());
  StepSeconds(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"unscaled"}));
  StepSeconds(3.8);
  EXPECT_EQ(calls.size(), 1u);
  StepSeconds(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(TweensTest, CallbacksMayKillAndCreateTweens) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Tween tb = Linear(&b);
  Tween tc;
  // This tween kills an older one in the middle of the pass that is stepping them both.
  Linear(&a, 0.5f).OnUpdate([&] {
    if (a >= 0.25f) tb.Kill();
  });
  Tweens::DelayedCall(0.25f, [&] {
    tc = Linear(&c);
    Tween(tc).SetDelay(0.0f);
  });
  StepSeconds(0.25);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FLOAT_EQ(c, 0.0f);  // made during the pass: first steps next frame
  StepFrames(1);
  EXPECT_NEAR(c, 1.0f / 60.0f, 1e-4f);
}

TEST_F(TweensTest, ATweenMayKillItselfFromItsOwnCallback) {
  float value = 0.0f;
  int updates = 0;
  // Declared before it is assigned so that the callback can capture it by reference and find the
  // finished handle when it runs.
  Tween t;
  t = Linear(&value).OnUpdate([&] {
    ++updates;
    t.Kill();
  });
  StepFrames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, TheNewerOfTwoTweensOnOneValueWins) {
  float value = 0.0f;
  Tweens::To(&value, 10.0f, 1.0f);
  // Both write the same value in each frame. The newer one writes last, so its value is what
  // remains.
  Tweens::To(&value, -10.0f, 1.0f);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(value, -10.0f);
}

TEST_F(TweensTest, OwnTimeScaleAndATweenOfIt) {
  float spin = 0.0f;
  Tween rotor = Linear(&spin).SetLoops(-1, LoopType::Incremental).SetTimeScale(2.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(spin, 1.0f, 1e-3f);
  // A tween can drive another tween's time scale. Falling evenly from 2 to 0 over 1 s averages 1,
  // so spin gains about 1 more and ends near 2.
  Tweens::TimeScaleTo(rotor, 0.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(rotor.TimeScale(), 0.0f);
  const float stopped = spin;
  EXPECT_NEAR(stopped, 2.0f, 0.05f);  // slowed from 2x to 0 over 1 s: one more second's worth
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(spin, stopped);
  // A time scale of 0 is not a pause: the tween stands still but still counts as playing.
  EXPECT_TRUE(rotor.IsPlaying());
}

TEST_F(TweensTest, HandlesOfGoneTweensDoNothing) {
  float value = 0.0f;
  Tween t = Linear(&value, 0.1f);
  StepSeconds(0.5);
  EXPECT_FALSE(t.IsActive());
  // The slot is reused by the next tween; the old handle must not reach it.
  float other = 0.0f;
  // The old handle t is now stale. Killing it or changing its scale must leave the new tween
  // active and at scale 1.
  const Tween fresh = Linear(&other);
  t.Kill();
  t.SetTimeScale(5.0f);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FLOAT_EQ(fresh.TimeScale(), 1.0f);
  EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
}  // namespace eng
