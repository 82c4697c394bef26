/*
 * Drives audio sources through plays, waits, pauses, loops and one-shots, and reads back whether
 * they are busy and where their clip stands. The tests move time by stepping the engine, or by one
 * direct Advance, and look a little before and after each expected end. Starts are checked through
 * the play log, a global record that its test expects to find empty.
 */
#include "audio/AudioSource.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;

class AudioSourceTest : public test::EngineTest {
 protected:
  // Gives a fresh object whose source holds the clip but has not been started; the times in the
  // tests rest on the clip's length of 1 s.
  AudioSource* NewSource() {
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(eng::Resources::Load<AudioClip>("Audio/Beep"));  // 1 s
    return source;
  }
};

// Busy states the sound pools rely on: a source is taken only when it is not playing.
TEST_F(AudioSourceTest, BusyUntilTheClipEndsInUnscaledTime) {
  struct Case {
    const char* name;
    float timeScale;
    bool loop;
    float pitch;
    float delay;
    std::vector<std::pair<double, bool>> playingAt;  // seconds since the play, expected
  };
  // A wait of 0.5 s and a clip of 1 s keep the source busy until 1.5 s, hence the checks at 1.4
  // and 1.6. Pitch 2 brings 1 s down to 0.5 s.
  const Case cases[] = {
      {"plays for its length", 1, false, 1, 0, {{0, true}, {0.9, true}, {1.05, false}}},
      {"time scale 0 does not hold it", 0, false, 1, 0, {{0.9, true}, {1.05, false}}},
      {"slow motion does not stretch it", 0.2f, false, 1, 0, {{0.9, true}, {1.05, false}}},
      {"a waiting source is busy",
       1,
       false,
       1,
       0.5f,
       {{0, true}, {0.4, true}, {1.4, true}, {1.6, false}}},
      {"a wait runs at time scale 0", 0, false, 1, 0.5f, {{1.4, true}, {1.6, false}}},
      {"pitch 2 ends in half the time", 1, false, 2, 0, {{0.45, true}, {0.55, false}}},
      {"a loop never ends", 1, true, 1, 0, {{5, true}, {60, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is engine-wide, so it is put back to 1 after the loop.
    eng::Time::timeScale = c.timeScale;
    AudioSource* source = NewSource();
    source->SetLoop(c.loop);
    source->SetPitch(c.pitch);
    source->PlayDelayed(c.delay);
    double elapsed = 0;
    for (const auto& [at, playing] : c.playingAt) {
      // Table times count from the play, so only the difference is stepped: after 0.9, the entry
      // 1.05 steps 0.15 s.
      StepSeconds(at - elapsed);
      elapsed = at;
      EXPECT_EQ(source->IsPlaying(), playing) << "at " << at << " s";
    }
  }
  eng::Time::timeScale = 1;
}

TEST_F(AudioSourceTest, StopPauseAndDisableEndOrHoldPlayback) {
  AudioSource* source = NewSource();
  source->Play();
  StepSeconds(0.5);
  EXPECT_NEAR(source->PlaybackTime(), 0.5, 0.02);

  source->PlayOneShot(eng::Resources::Load<AudioClip>("Audio/Click"));
  // The one-shot has only just begun, so reading not playing here means Pause holds one-shots as
  // well as the clip.
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // Longer than the clip: the position stays at 0.5 only if the pause really holds it.
  StepSeconds(2);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.5, 0.02);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackTime(), 0);

  source->PlayDelayed(1);
  // Disabling drops a play that is still waiting, and a later Play is refused with a warning.
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains("disabled or inactive", eng::LogLevel::Warning));
}

TEST_F(AudioSourceTest, LoopWrapsItsPositionAndANewClipStopsTheOld) {
  AudioSource* source = NewSource();
  source->SetLoop(true);
  source->Play();
  StepSeconds(2.5);
  // 2.5 s of a looping 1 s clip is two full rounds and 0.5 s.
  EXPECT_NEAR(source->PlaybackTime(), 0.5, 0.02);
  source->SetClip(eng::Resources::Load<AudioClip>("Audio/Click"));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsKeepTheSourceBusyWithoutTouchingItsClip) {
  AudioSource* source = NewSource();
  source->PlayOneShot(eng::Resources::Load<AudioClip>("Audio/Click"), 0.5f);  // 0.25 s
  EXPECT_TRUE(source->IsPlaying());
  // The position belongs to the source's own clip, so a one-shot leaves it at 0.
  EXPECT_EQ(source->PlaybackTime(), 0);
  StepSeconds(0.3);
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->IsPlaying());

  // A wait that ends within the step leaves the one-shot's share of the step whole.
  source->SetClip(eng::Resources::Load<AudioClip>("Audio/Click"));
  source->PlayDelayed(0.5f);
  source->PlayOneShot(eng::Resources::Load<AudioClip>("Audio/Beep"));
  // In this one step the wait ends at 0.5 s, its 0.25 s click at 0.75 s and the one-shot at 1 s.
  // If the wait were taken off the one-shot too, it would have played only 0.55 s and the source
  // would still be busy.
  source->Advance(1.05);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ThePlayLogRecordsEachStartWhenItBeginsToSound) {
  AudioSource* source = NewSource();
  source->GetTransform()->SetPosition({1, 2, 3});
  source->SetVolume(0.4f);
  source->SetPitch(1.5f);
  const double asked = eng::Time::UnscaledTimeSinceStart();
  source->PlayDelayed(0.5f);
  // A delayed play is not logged when it is asked for, only once its wait is over.
  EXPECT_EQ(eng::AudioPlayLog::TotalCount(), 0u);
  StepSeconds(0.6);
  ASSERT_EQ(eng::AudioPlayLog::Entries().size(), 1u);
  const eng::AudioPlay& play = eng::AudioPlayLog::Entries().front();
  EXPECT_EQ(play.clip, "Audio/Beep");
  EXPECT_EQ(play.source, "Speaker");
  EXPECT_FLOAT_EQ(play.volume, 0.4f);
  EXPECT_FLOAT_EQ(play.pitch, 1.5f);
  EXPECT_FLOAT_EQ(play.delay, 0.5f);
  EXPECT_EQ(play.position, (eng::Vector3{1, 2, 3}));
  EXPECT_NEAR(play.time - asked, 0.5, 1.0 / 30);
  source->Play();
  source->PlayOneShot(eng::Resources::Load<AudioClip>("Audio/Click"));
  EXPECT_EQ(eng::AudioPlayLog::CountOf("Audio/Beep"), 2u);
  EXPECT_TRUE(eng::AudioPlayLog::Entries().back().oneShot);
}

TEST_F(AudioSourceTest, ContentSetsTheSourceAndItsMixerGroup) {
  eng::GameObject* speaker =
      eng::Instantiate(*eng::Resources::Load<eng::Template>("Audio/Speaker"));
  ASSERT_NE(speaker, nullptr);
  const auto* source = speaker->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  EXPECT_EQ(source->RolloffMode(), eng::AudioRolloffMode::Linear);
  ASSERT_NE(source->OutputAudioMixerGroup(), nullptr);
  EXPECT_EQ(source->OutputAudioMixerGroup()->Name(), "Music");
  EXPECT_TRUE(eng::Resources::TakeProblems().empty());
}

}  // namespace
