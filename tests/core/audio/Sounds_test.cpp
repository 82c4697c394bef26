/*
 * Checks the shipped sound registry: that its slots lead to playable effects, and that its presets
 * and dips move the mixer's parameters as intended. Presets and dips are tweens, so a test starts
 * one, steps time and reads the parameter back from the mixer. They share parameters such as
 * musicVol, so a later call has to take over from one still running.
 */
#include "core/audio/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioMixer.h"
#include "core/GameFixture.h"
#include "core/audio/SoundEffect.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/SerializeContext.h"

namespace {

class SoundsTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    sounds = eng::Resources::Load<Sounds>("Audio/Sounds");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers without checking them.
    ASSERT_NE(sounds, nullptr);
    mixer = sounds->mixer.Get();
    ASSERT_NE(mixer, nullptr);
  }

  float Get(const char* name) const {
    float value = 0;
    // ASSERT_TRUE cannot be used in a function that returns a value, so an unknown parameter is
    // reported as a failure and reads as 0.
    EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
    return value;
  }

  Sounds* sounds = nullptr;
  eng::AudioMixer* mixer = nullptr;
};

TEST_F(SoundsTest, EverySlotOfTheShippedRegistryHasClipsAndAGroup) {
  eng::Json slots;
  eng::WriteContext ctx;
  // Writing the registry out as JSON gives its slots by name, so a newly added sound is tested
  // without being listed here. The mixer is the one field that is no effect and is skipped.
  eng::WriteFields(eng::TypeOf<Sounds>(), sounds, slots, ctx);
  for (const auto& [name, value] : slots.items()) {
    if (name == "mixer") continue;
    SCOPED_TRACE(name);
    ASSERT_TRUE(value.is_string());
    const SoundEffect* effect = eng::Resources::Load<SoundEffect>(value.get<std::string>());
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->clips.empty());
    for (const auto& clip : effect->clips) {
      ASSERT_NE(clip.Get(), nullptr) << clip.Path();
      EXPECT_GT(clip->Length(), 0) << clip.Path();
    }
    ASSERT_NE(effect->mixerAttach.Get(), nullptr);
    EXPECT_EQ(effect->mixerAttach.Get()->Mixer(), mixer);
  }
}

// Every preset tweens each of its parameters from where it is to its target over its duration.
TEST_F(SoundsTest, EachPresetReachesItsTargetsInItsDurations) {
  struct Target {
    const char* parameter;
    float value;
    double seconds;
  };
  struct Case {
    const char* name;
    std::function<void(Sounds&)> preset;
    std::vector<Target> targets;
  };
  const Case cases[] = {
      {"MuffleMusic",
       &Sounds::MuffleMusic,
       {{"cutoff", 800, 0.1},
        {"musicVol", 3.5f, 0.1},
        {"highCutoff", 130, 0.1},
        {"voicesCutoff", 4500, 0.1}}},
      {"UnMuffleMusic",
       &Sounds::UnMuffleMusic,
       {{"cutoff", 22000, 0.1},
        {"highCutoff", 10, 0.1},
        {"musicVol", 0, 0.1},
        {"voicesCutoff", 800, 0.1}}},
      {"muteVehicles", &Sounds::muteVehicles, {{"vehiclesVol", -80, 1}}},
      {"unMuteVehicles", &Sounds::unMuteVehicles, {{"vehiclesVol", 0, 1}}},
      {"ChestroomMuffle", &Sounds::ChestroomMuffle, {{"musicVol", -80, 1.5}, {"gemLoopVol", 0, 1}}},
      {"ChestroomUnmuffle",
       &Sounds::ChestroomUnmuffle,
       {{"musicVol", 0, 1.5}, {"gemLoopVol", -80, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // None of the targets is -40, so a parameter that a preset fails to move is noticed, as is one
    // that jumps straight to its target.
    for (const Target& t : c.targets)
      mixer->SetFloat(t.parameter, -40);
    c.preset(*sounds);
    // Time only moves forward, so the shortest tween is looked at first. For ChestroomMuffle the
    // steps are 0.95 s to check gemLoopVol, 0.5 s more to check musicVol at 1.45 s, and 0.15 s to
    // reach 1.6 s, when both have ended.
    std::vector<Target> byDuration = c.targets;
    std::sort(byDuration.begin(), byDuration.end(),
              [](const Target& a, const Target& b) { return a.seconds < b.seconds; });
    double elapsed = 0;
    for (const Target& t : byDuration) {
      SCOPED_TRACE(t.parameter);
      StepSeconds(t.seconds - 0.05 - elapsed);
      elapsed = t.seconds - 0.05;
      const float early = Get(t.parameter);
      EXPECT_NE(early, t.value) << "not there before its duration";
      EXPECT_NE(early, -40) << "on its way";
    }
    StepSeconds(1.6 - elapsed);
    for (const Target& t : c.targets)
      EXPECT_EQ(Get(t.parameter), t.value) << t.parameter;
  }
}

TEST_F(SoundsTest, WhenPresetsOverlapTheLastOneCalledWins) {
  sounds->MuffleMusic();
  StepFrames(2);
  sounds->UnMuffleMusic();
  StepSeconds(0.3);
  EXPECT_EQ(Get("cutoff"), 22000);
  EXPECT_EQ(Get("highCutoff"), 10);
  EXPECT_EQ(Get("musicVol"), 0);
  EXPECT_EQ(Get("voicesCutoff"), 800);

  sounds->ChestroomMuffle();
  StepSeconds(0.2);
  sounds->UnMuffleMusic();
  // The muffle would have gone on pulling musicVol towards -80 until 1.5 s after its start.
  // Waiting past that point shows that its tween was ended and not just overwritten for a while.
  StepSeconds(2);
  EXPECT_EQ(Get("musicVol"), 0) << "the longer muffle does not outlast the later preset";
}

TEST_F(SoundsTest, ADipRestartedMidwayGoesOnFromTheDuckedLevel) {
  sounds->MuffleDip(-7, 0, 0.1f, 0.3f);
  // This copy of the handle still refers to the first dip after the registry has replaced it.
  const eng::Sequence first = sounds->DipSequence();
  StepSeconds(0.05);
  const float ducked = Get("musicVol");
  ASSERT_LT(ducked, 0);
  sounds->MuffleDip(-7, 0, 0.1f, 0.3f);
  EXPECT_FALSE(first.IsActive()) << "the first dip is killed";
  StepFrames(1);
  // Half of the 0.1 s way down has passed when the dip restarts. A restart from 0 would show a
  // level above `ducked` one frame later.
  EXPECT_LE(Get("musicVol"), ducked);
  EXPECT_GT(Get("musicVol"), -7);
  // The dip takes 0.1 s down and 0.3 s back, so 0.45 s is past its end.
  StepSeconds(0.45);
  EXPECT_EQ(Get("musicVol"), 0);
  EXPECT_FALSE(sounds->DipSequence().IsActive());
}

TEST_F(SoundsTest, AnExplosionDipDucksAtOnceAndComesBack) {
  mixer->SetFloat("musicVol", 0);
  sounds->MuffleDip(-7, 0, 0.001f, 0.25f);
  StepFrames(1);
  // The way down takes 0.001 s, so the first frame already passes the bottom at -7 and may be on
  // the way back, hence a bound of -3 and not an exact level.
  EXPECT_LT(Get("musicVol"), -3);
  StepSeconds(0.3);
  EXPECT_EQ(Get("musicVol"), 0);
}

}  // namespace
