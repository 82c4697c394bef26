/*
 * Plays single effects and checks which clip is chosen, when a play is refused and how the lent
 * source is set up. A play has to get past missing clips, a missing manager, the minimum delay and
 * the concurrent limit before it sounds. Play returns a result that is false when refused, whereas
 * Play3D returns nothing, so 3D plays are judged from the manager's pool, the log or the play log.
 * Each effect keeps its own last index and last play time, which is why the tests make a new
 * effect for each case.
 */
#include "core/audio/SoundEffect.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundTest.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

using Limit = SoundEffect::ConcurrentLimit;
using Mode = SoundEffect::Mode;

class SoundEffectTest : public test::SoundTest {
 protected:
  // The clip index each play chose, one play every `gap` seconds.
  std::vector<int> PlayEvery(SoundEffect& effect, int plays, double gap) {
    std::vector<int> chosen;
    for (int i = 0; i < plays; ++i) {
      // The wait comes before each play except the first, so no time has passed since the last
      // play when this returns. Callers can measure a further pause from there.
      if (i > 0) StepSeconds(gap);
      effect.Play(1.0f);
      chosen.push_back(effect.LastIndex());
    }
    return chosen;
  }
};

TEST_F(SoundEffectTest, ClipChoiceFollowsTheMode) {
  struct Case {
    const char* name;
    Mode mode;
    std::vector<const char*> clips;
    double gap;
    std::vector<int> expected;
  };
  // With a single clip, leaving out the last one would leave nothing to choose, so index 0 has to
  // repeat. The sequence gets past its end with gaps of 0.5 s, too short to reset it, and so stays
  // at index 2.
  const Case cases[] = {
      {"one clip, never the last: that clip every time",
       Mode::RandomNonLast,
       {kA},
       0.1,
       {0, 0, 0, 0}},
      {"a sequence holds its last clip",
       Mode::SequentialAutoReset,
       {kA, kB, kC},
       0.5,
       {0, 1, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundEffect& effect = NewEffect({});
    for (const char* clip : c.clips)
      effect.clips.emplace_back(clip);
    effect.mode = c.mode;
    EXPECT_EQ(PlayEvery(effect, static_cast<int>(c.expected.size()), c.gap), c.expected);
  }
}

TEST_F(SoundEffectTest, NeverTheLastAlternatesBetweenTwoClips) {
  SoundEffect& effect = NewEffect({kA, kB});
  effect.mode = Mode::RandomNonLast;
  // With two clips, leaving out the last one leaves a single choice, so after a free first play
  // the indices must alternate. Twelve plays give eleven pairs to compare.
  const std::vector<int> chosen = PlayEvery(effect, 12, 0.05);
  for (size_t i = 1; i < chosen.size(); ++i)
    EXPECT_NE(chosen[i], chosen[i - 1]) << "play " << i;
}

TEST_F(SoundEffectTest, RandomChoiceReachesEveryClipAndNoOther) {
  SoundEffect& effect = NewEffect({kA, kB, kC});
  std::set<int> seen;
  // With even draws, the chance that 40 plays miss one of three clips is below one in a million,
  // so a failure here points to the choice and not to bad luck.
  for (int index : PlayEvery(effect, 40, 0.02))
    seen.insert(index);
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(SoundEffectTest, SequenceStartsOverAfterItsResetTime) {
  SoundEffect& effect = NewEffect({kA, kB, kC});
  effect.mode = Mode::SequentialAutoReset;
  PlayEvery(effect, 3, 0.5);
  // The reset time is measured from the latest play, not from the start of the sequence. After 0.9
  // s the sequence goes on and holds index 2, and that play starts the count again, so it takes
  // the 1.05 s pause to bring back index 0.
  StepSeconds(0.9);
  effect.Play(1.0f);
  EXPECT_EQ(effect.LastIndex(), 2) << "a pause shorter than the reset time goes on";
  StepSeconds(1.05);
  effect.Play(1.0f);
  EXPECT_EQ(effect.LastIndex(), 0);
}

TEST_F(SoundEffectTest, AnIndexFromTheCallerIsClampedToTheClips) {
  // Below the range the first clip plays and above it the last: -3 becomes 0 and 7 becomes 2.
  const std::pair<int, const char*> cases[] = {{-3, kA}, {0, kA}, {1, kB}, {2, kC}, {7, kC}};
  SoundEffect& effect = NewEffect({kA, kB, kC});
  effect.maxConcurrentSounds = 0;
  for (const auto& [index, clip] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(ClipOf(effect.Play(index, 1.0f).Source()), clip);
  }
}

TEST_F(SoundEffectTest, AnEffectWithoutClipsWarnsAndNeverPlays) {
  SoundEffect& effect = NewEffect({});
  // The sequential mode is set so that an empty list also meets the code that would work out a
  // next index.
  effect.mode = Mode::SequentialAutoReset;
  EXPECT_FALSE(effect.Play(1.0f));
  EXPECT_FALSE(effect.Play(3, 1.0f));
  effect.Play3D(eng::Vector3(1, 2, 3));
  size_t warnings = 0;
  for (const eng::LogLine& line : log.Lines())
    warnings += line.text.find("but no clips are assigned") != std::string::npos ? 1 : 0;
  // Each of the three calls gives one warning: the chosen clip, the index from the caller and the
  // 3D play. The empty pools below show that the refusal comes before a source is made.
  EXPECT_EQ(warnings, 3u);
  EXPECT_TRUE(manager->AudioSources().empty());
  EXPECT_TRUE(manager->AudioSources3D().empty());
}

TEST_F(SoundEffectTest, WithoutAnAudioManagerAPlayIsRefused) {
  eng::Destroy(manager->GetGameObject());
  // The manager is gone only after this frame; until then a play could still find it.
  StepFrames(1);
  SoundEffect& effect = NewEffect({kA});
  EXPECT_FALSE(effect.Play(1.0f));
  effect.Play3D(eng::Vector3());
  EXPECT_TRUE(log.Contains("there is no audio manager", eng::LogLevel::Warning));
}

TEST_F(SoundEffectTest, MinDelayRefusesPlaysTooCloseTogether) {
  struct Case {
    double gap;
    bool plays;
  };
  for (const Case& c : {Case{0.1, false}, Case{0.25, true}}) {
    SCOPED_TRACE(c.gap);
    SoundEffect& effect = NewEffect({kShort});
    effect.minDelay = 0.2f;
    // Without a limit, a refusal can only come from minDelay. At 0.1 s the 0.25 s clip is still
    // sounding and would otherwise count against the default maximum.
    effect.maxConcurrentSounds = 0;
    EXPECT_TRUE(effect.Play(1.0f)) << "nothing holds back the first play";
    StepSeconds(c.gap);
    EXPECT_EQ(static_cast<bool>(effect.Play(1.0f)), c.plays);
  }
}

TEST_F(SoundEffectTest, MinDelayCountsUnscaledTime) {
  SoundEffect& effect = NewEffect({kShort});
  effect.minDelay = 0.2f;
  // Scaled time stands still from here on, so the second play can be accepted only if the 0.2 s
  // are counted in unscaled time.
  eng::Time::timeScale = 0;
  effect.Play(1.0f);
  StepSeconds(0.25);
  EXPECT_TRUE(effect.Play(1.0f));
}

// DontPlay with limit 2 and two sounding: the third play is refused; a refused 2D play still
// counts for minDelay, a refused 3D play does not.
TEST_F(SoundEffectTest, DontPlayRefusesAtTheLimit) {
  for (const bool in3D : {false, true}) {
    SCOPED_TRACE(in3D ? "3D" : "2D");
    SoundEffect& effect = NewEffect({kA});
    effect.concurrentLimit = Limit::DontPlay;
    effect.maxConcurrentSounds = 2;
    effect.minDelay = 0.2f;
    // Play3D gives no result to test, so both kinds are judged by whether the play log has grown.
    auto play = [&] {
      const size_t before = eng::AudioPlayLog::TotalCount();
      if (in3D) {
        effect.Play3D(eng::Vector3());
      } else {
        effect.Play(1.0f);
      }
      return eng::AudioPlayLog::TotalCount() > before;
    };
    EXPECT_TRUE(play());
    StepSeconds(0.25);
    EXPECT_TRUE(play());
    StepSeconds(0.25);
    EXPECT_FALSE(play()) << "two are sounding";
    // Stopping everything takes the limit out of the picture, so that only minDelay can refuse the
    // next play.
    effect.StopAll();
    StepSeconds(0.1);
    // Plays were tried at 0, 0.25 and 0.5 s, the last one refused, and this one comes at 0.6 s. In
    // 2D the refused try counts, so 0.1 s is less than 0.2 s and the play is refused. In 3D the
    // last play that counts is the one at 0.25 s, so 0.35 s have passed and it sounds.
    EXPECT_EQ(play(), in3D) << "0.1 s after the refused play";
    effect.StopAll();
  }
}

TEST_F(SoundEffectTest, NoLimitWhenTheMaximumIsZero) {
  SoundEffect& effect = NewEffect({kA});
  effect.concurrentLimit = Limit::DontPlay;
  effect.maxConcurrentSounds = 0;
  std::set<eng::AudioSource*> sources;
  for (int i = 0; i < 5; ++i)
    sources.insert(effect.Play(1.0f).Source());
  // A set merges repeated sources, so five entries mean that no source was used twice. A refused
  // play would have left a null in it.
  EXPECT_EQ(sources.size(), 5u);
  EXPECT_FALSE(sources.contains(nullptr));
}

TEST_F(SoundEffectTest, RestartOldestRestartsTheSameSourceWithTheNewClip) {
  SoundEffect& effect = NewEffect({kA, kB});
  effect.concurrentLimit = Limit::RestartOldest;
  effect.maxConcurrentSounds = 1;
  eng::AudioSource* first = effect.Play(0, 1.0f).Source();
  // The wait moves the first play well into its clip, so a playback time of 0 afterwards proves a
  // restart and not just a change of clip.
  StepSeconds(0.5);
  ASSERT_GT(first->PlaybackTime(), 0.4f);
  eng::AudioSource* second = effect.Play(1, 1.0f).Source();
  EXPECT_EQ(second, first);
  EXPECT_EQ(ClipOf(second), kB);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(second->PlaybackTime(), 0);
  EXPECT_EQ(manager->AudioSources().size(), 1u);
}

TEST_F(SoundEffectTest, ARefusedPlayCanBeShapedWithoutACheck) {
  SoundEffect& effect = NewEffect({kA});
  effect.concurrentLimit = Limit::DontPlay;
  const SoundEffect::PlayResult played = effect.Play(1.0f);
  played.SetPitch(2).SetVolume(0.5f);
  EXPECT_EQ(played.Source()->Pitch(), 2);
  EXPECT_EQ(played.Source()->Volume(), 0.5f);

  // The default maximum is one and the 10 s clip is still playing, so this play is refused. Its
  // result holds no source, and setting pitch or volume on it must do nothing. In particular it
  // must not reach the source that is sounding, whose pitch stays 2.
  const SoundEffect::PlayResult refused = effect.Play(1.0f);
  EXPECT_FALSE(refused);
  refused.SetPitch(3).SetVolume(0);
  EXPECT_EQ(played.Source()->Pitch(), 2);
}

TEST_F(SoundEffectTest, TwoDimensionalPlaySetsTheSourceUp) {
  SoundEffect& effect = NewEffect({kA});
  effect.maxConcurrentSounds = 0;
  effect.volume = 0.5f;
  effect.priority = 12;
  effect.looping = true;
  effect.mixerAttach = eng::AudioMixerGroupRef(Group("UI"));
  struct Case {
    const char* name;
    float pan, pitch;
    bool ranges;
    float minPan, maxPan, minPitch, maxPitch;
  };
  // Fixed values have equal lower and upper bounds, so the same comparisons serve for exact values
  // and for drawn ones. A pan of 3 is clamped to 1 and a pitch of -5 to -3.
  const Case cases[] = {
      {"fixed values are clamped", 3, -5, false, 1, 1, -3, -3},
      {"in range", 0.2f, 1.5f, false, 0.2f, 0.2f, 1.5f, 1.5f},
      {"drawn from the sliders", 0, 1, true, -0.5f, -0.25f, 1.5f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    effect.pan = c.pan;
    effect.pitch = c.pitch;
    effect.panRange = effect.pitchRange = c.ranges;
    // The sliders are filled in for every case but count only when the range flags are on. The pan
    // of 0.2 in the second case lies outside its slider and must still come through.
    effect.panSlider = eng::Vector2(-0.5f, -0.25f);
    effect.pitchSlider = eng::Vector2(1.5f, 2);
    const eng::AudioSource* s = effect.Play(0.5f).Source();
    ASSERT_NE(s, nullptr);
    // The effect's volume and that of the call are multiplied: 0.5 times 0.5 is 0.25.
    EXPECT_EQ(s->Volume(), 0.25f);
    EXPECT_EQ(s->Priority(), 12);
    EXPECT_TRUE(s->Loop());
    EXPECT_EQ(s->OutputAudioMixerGroup(), Group("UI"));
    EXPECT_GE(s->PanStereo(), c.minPan);
    EXPECT_LE(s->PanStereo(), c.maxPan);
    EXPECT_GE(s->Pitch(), c.minPitch);
    EXPECT_LE(s->Pitch(), c.maxPitch);
    EXPECT_EQ(s->GetTransform()->LocalPosition(), eng::Vector3());
  }
}

TEST_F(SoundEffectTest, ADelayedPlayWaitsItsDrawnDelay) {
  SoundEffect& effect = NewEffect({kA});
  effect.playDelayed = true;
  // Equal ends leave the draw a single value, so the delay is 0.5 s exactly.
  effect.playDelayedSlider = eng::Vector2(0.5f, 0.5f);
  const eng::AudioSource* s = effect.Play(1.0f).Source();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsPlaying()) << "a waiting source is busy";
  StepSeconds(0.4);
  // The play log gets its entry when the sound starts, not when it is asked for: none at 0.4 s,
  // one at 0.6 s.
  EXPECT_EQ(eng::AudioPlayLog::TotalCount(), 0u);
  StepSeconds(0.2);
  ASSERT_EQ(eng::AudioPlayLog::TotalCount(), 1u);
  EXPECT_FLOAT_EQ(eng::AudioPlayLog::Entries().back().delay, 0.5f);
}

TEST_F(SoundEffectTest, ThreeDimensionalPlayUsesItsSettingsButAlwaysLinearRolloff) {
  // The settings file also gives a volumeRolloff, but both cases below expect Linear, so that
  // field has no effect on the source. The other values must arrive unchanged.
  WriteContent("Test/Far", R"({"type": "SoundSettings3D", "dopplerLevel": 0.3, "spread": 90,
                               "volumeRolloff": 0, "minDistance": 3, "maxDistance": 40})");
  struct Case {
    const char* settings;
    float doppler, spread, minDistance, maxDistance;
  };
  const Case cases[] = {{"", 1, 0, 1, 500}, {"Test/Far", 0.3f, 90, 3, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    SoundEffect& effect = NewEffect({kA});
    effect.soundSettings3D = eng::AssetRef<SoundSettings3D>(c.settings);
    effect.Play3D(eng::Vector3(4, 5, 6), 0.5f);
    ASSERT_FALSE(manager->AudioSources3D().empty());
    // The first case's 10 s sound is still playing when the second one starts, so the pool grows
    // and the newest source is at its back.
    const eng::AudioSource* s = manager->AudioSources3D().back().Get();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->GetTransform()->Position(), eng::Vector3(4, 5, 6));
    EXPECT_EQ(s->SpatialBlend(), 1);
    EXPECT_EQ(s->Volume(), 0.5f);
    EXPECT_FALSE(s->Loop());
    EXPECT_FLOAT_EQ(s->DopplerLevel(), c.doppler);
    EXPECT_EQ(s->Spread(), c.spread);
    EXPECT_EQ(s->MinDistance(), c.minDistance);
    EXPECT_EQ(s->MaxDistance(), c.maxDistance);
    EXPECT_EQ(s->RolloffMode(), eng::AudioRolloffMode::Linear);
  }
}

TEST_F(SoundEffectTest, StopAllStopsOnlyThatEffect) {
  SoundEffect& stopped = NewEffect({kA});
  SoundEffect& other = NewEffect({kB});
  stopped.maxConcurrentSounds = 0;
  eng::AudioSource* a = stopped.Play(1.0f).Source();
  stopped.Play3D(eng::Vector3());
  eng::AudioSource* b = other.Play(1.0f).Source();
  // StopAll has to find the effect's sources in both pools and tell them from those lent to other
  // effects.
  stopped.StopAll();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(manager->AudioSources3D().front()->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
}

}  // namespace
