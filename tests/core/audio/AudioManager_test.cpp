/*
 * Steps an audio manager through frames and checks that only the first one lives on, how it lends
 * and reuses pooled 2D, 3D and timed sources, and how its switches and music changes act. The
 * sounds are started through a SoundEffect, which plays on a source of the current manager, so a
 * test can read the outcome from the returned source and from the manager's pools. The fixture
 * starts with a bare manager, and tests that need music swap in the prefab's. Results that take
 * time, such as destruction, fades and sounds running out, show only after StepFrames or
 * StepSeconds.
 */
#include "core/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "audio/AudioSettings.h"
#include "camera/Camera.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/SoundTest.h"
#include "engine/Instantiate.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "services/Device.h"

namespace {

using Corvanta::AudioManager;
using Limit = SoundEffect::ConcurrentLimit;

class AudioManagerTest : public test::SoundTest {
 protected:
  // The shipped manager, with its music source (authored volume 0.6), in place of the bare one.
  AudioManager* ShippedManager() {
    // The old manager has to be gone before the prefab's is made, because a manager that finds
    // another one in place destroys itself. Destruction needs a frame to take effect, hence the
    // step between the two.
    eng::Destroy(manager->GetGameObject());
    StepFrames(1);
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/AudioManager"));
    return AudioManager::Instance.Get();
  }

  // The shipped manager after its first frame, which starts its music; `manager` from then on.
  eng::AudioSource* ShippedMusic() {
    // Reassigning `manager` keeps the fixture's pointer off the object that ShippedManager has
    // just destroyed.
    manager = ShippedManager();
    StepFrames(1);
    return manager != nullptr ? manager->music.Get() : nullptr;
  }
};

TEST_F(AudioManagerTest, TheFirstManagerStaysAcrossSceneLoads) {
  EXPECT_EQ(AudioManager::Instance.Get(), manager);
  // An eng::Ref turns false once its object is destroyed. A plain pointer would dangle here and
  // could not show that the second manager is gone.
  const eng::Ref<AudioManager> second = NewManager();
  StepFrames(1);
  EXPECT_EQ(AudioManager::Instance.Get(), manager);
  EXPECT_FALSE(second) << "a later manager destroys itself";

  // Loading another scene must leave the manager alone, so the same pointer is still expected in
  // Instance after two frames in the new scene.
  ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
  StepFrames(2);
  EXPECT_EQ(AudioManager::Instance.Get(), manager);
}

TEST_F(AudioManagerTest, TheSourcesChildIsReusedOrMade) {
  // The bare manager is created without children, so this child is one it made itself. The
  // prefab's manager must end with exactly one child, since a second would mean that the existing
  // one had been overlooked.
  EXPECT_NE(manager->GetTransform()->Find(AudioManager::kSourcesName), nullptr);
  AudioManager* shipped = ShippedManager();
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->GetTransform()->ChildCount(), 1);
  EXPECT_NE(shipped->GetTransform()->Find(AudioManager::kSourcesName), nullptr);
}

TEST_F(AudioManagerTest, TheDspBufferFitsThePlatform) {
  const std::pair<eng::RuntimePlatform, int> cases[] = {
      {eng::RuntimePlatform::IPhonePlayer, 256},
      {eng::RuntimePlatform::Android, 512},
      {eng::RuntimePlatform::WindowsEditor, 512},
  };
  for (const auto& [platform, samples] : cases) {
    SCOPED_TRACE(static_cast<int>(platform));
    eng::Device::SetPlatform(platform);
    // The buffer size is looked at after a fresh manager has started on each platform. The old
    // manager goes first, or the new one would destroy itself, and `manager` is reassigned so that
    // the next round destroys the right object.
    eng::Destroy(manager->GetGameObject());
    StepFrames(1);
    manager = NewManager();
    EXPECT_EQ(eng::AudioSettings::GetConfiguration().dspBufferSize, samples);
  }
}

TEST_F(AudioManagerTest, TheSoundSwitchActsOnLaterPlays) {
  SoundEffect& effect = NewEffect({kA});
  // Zero lifts the limit, so each play gets a source although the 10 s clips before it are still
  // sounding.
  effect.maxConcurrentSounds = 0;
  eng::AudioSource* before = effect.Play(1.0f).Source();
  manager->OnSoundStateChanged(false);
  EXPECT_EQ(manager->GetSoundVolume(), 0);
  EXPECT_EQ(before->Volume(), 1) << "a sound already playing keeps its volume";
  // The switch enters the volume when a play starts: 1 times 0 gives 0 here, and 1 times 1 gives 1
  // after the switch is back on.
  EXPECT_EQ(effect.Play(1.0f).Source()->Volume(), 0);
  manager->OnSoundStateChanged(true);
  EXPECT_EQ(effect.Play(1.0f).Source()->Volume(), 1);
}

TEST_F(AudioManagerTest, TheMusicSwitchRestoresTheAuthoredVolume) {
  struct Case {
    const char* name;
    bool switchBeforeStart;
    bool on;
    float atStart;
  };
  const Case cases[] = {
      {"untouched", false, true, 0.6f},
      {"on before the first frame", true, true, 0.6f},
      {"off before the first frame stays off", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioManager* shipped = ShippedManager();
    // The switch is thrown between creation and the first frame, before the music has started.
    // Starting must then respect it: with "off" the source plays at volume 0 and does not jump to
    // 0.6.
    if (c.switchBeforeStart) shipped->OnMusicStateChanged(c.on);
    StepFrames(1);
    eng::AudioSource* music = shipped->music.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), c.atStart);
    // Switching off silences the source but must not lose the authored volume, so switching on
    // again is expected to give 0.6, even in the case that started at 0.
    shipped->OnMusicStateChanged(false);
    EXPECT_EQ(music->Volume(), 0);
    EXPECT_TRUE(shipped->IsMuted());
    shipped->OnMusicStateChanged(true);
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
    EXPECT_FALSE(shipped->IsMuted());
    // The next round's ShippedManager destroys whatever `manager` points to, so it must point to
    // the manager that is alive now.
    manager = shipped;
  }
}

TEST_F(AudioManagerTest, AMusicChangeFadesOutSwitchesAfterItsDelayAndFadesIn) {
  eng::AudioSource* music = ShippedMusic();
  ASSERT_NE(music, nullptr);
  const eng::AudioClip* gameplay = music->Clip();
  eng::AudioClip* next = eng::Resources::Load<eng::AudioClip>(kA);
  // A paused game changes its music too.
  eng::Time::timeScale = 0;
  // The checks fall 0.25, 0.75, 1.25 and 1.75 s after this call. They find the old clip partly
  // faded, the old clip silent, the new clip playing below full volume, and the new clip back at
  // 0.6. Since timeScale is 0, this also shows that the change runs on unscaled time.
  manager->ChangeMusic(1.0f, 0.5f, next);
  StepSeconds(0.25);
  EXPECT_GT(music->Volume(), 0);
  EXPECT_LT(music->Volume(), 0.6f);
  StepSeconds(0.5);
  EXPECT_EQ(music->Volume(), 0);
  EXPECT_EQ(music->Clip(), gameplay);
  EXPECT_FALSE(manager->IsMuted()) << "a fade is not the music switch";
  StepSeconds(0.5);
  EXPECT_EQ(music->Clip(), next);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_LT(music->Volume(), 0.6f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(music->Volume(), 0.6f);

  // The clip that already plays changes nothing.
  manager->ChangeMusic(1.0f, 0.5f, next);
  // A change started by mistake would begin to lower the volume, so one frame is enough to tell
  // that none is running.
  StepFrames(1);
  EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
}

TEST_F(AudioManagerTest, AMusicChangeInProgressIsReplacedOrCalledOff) {
  eng::AudioSource* music = ShippedMusic();
  ASSERT_NE(music, nullptr);
  eng::AudioClip* gameplay = music->Clip();
  eng::AudioClip* a = eng::Resources::Load<eng::AudioClip>(kA);
  eng::AudioClip* b = eng::Resources::Load<eng::AudioClip>(kB);

  manager->ChangeMusic(1.0f, 0.5f, a);
  StepSeconds(0.5);
  manager->ChangeMusic(1.0f, 0.5f, b);
  // This is 1.25 s after the first request, by which time an undisturbed change would have
  // switched to `a`. The old clip is still there because the second request dropped the first and
  // counts its time from its own call. One more second brings `b`.
  StepSeconds(0.75);
  EXPECT_EQ(music->Clip(), gameplay) << "the first change was replaced";
  StepSeconds(1);
  EXPECT_EQ(music->Clip(), b);

  manager->ChangeMusic(1.0f, 0.5f, a);
  StepSeconds(0.5);
  // Here `b` is already playing and is half a second into being faded out for `a`. Asking for `b`
  // must cancel the switch and also undo the fade, which is why the volume is checked along with
  // the clip.
  manager->ChangeMusic(1.0f, 0.5f, b);
  StepSeconds(2);
  EXPECT_EQ(music->Clip(), b) << "asking for what plays calls the change off";
  EXPECT_FLOAT_EQ(music->Volume(), 0.6f);

  // Without music there is nothing to change.
  manager->music = nullptr;
  // The local `music` still points to the source that the manager has let go, so the test can see
  // that it was left alone. With both times at 0, a change would show within the two frames.
  manager->ChangeMusic(0, 0, a);
  StepFrames(2);
  EXPECT_EQ(music->Clip(), b);
}

TEST_F(AudioManagerTest, ATimedSoundStopsAfterItsTime) {
  SoundEffect& effect = NewEffect({kShort});
  effect.maxConcurrentSounds = 0;
  eng::Time::timeScale = 0;
  // The clip lasts 0.25 s but the play is asked for 1 s, so it has to repeat to be heard at 0.9 s.
  // It stops by 1.1 s although timeScale is 0.
  eng::AudioSource* timed = effect.PlayTimed(1.0f).Source();
  ASSERT_NE(timed, nullptr);
  ASSERT_EQ(manager->TimedAudioSources().size(), 1u);
  EXPECT_EQ(manager->TimedAudioSources().front().Get(), timed);
  EXPECT_EQ(timed->GetGameObject()->Name(), AudioManager::kTimedSourcesName);
  // Timed sources have a pool of their own, so the ordinary 2D pool stays empty.
  EXPECT_TRUE(manager->AudioSources().empty());
  StepSeconds(0.9);
  EXPECT_TRUE(timed->IsPlaying()) << "a short clip fills its time, in unscaled time";
  StepSeconds(0.2);
  EXPECT_FALSE(timed->IsPlaying());

  // A source lent again before its time ran out is not cut short.
  effect.PlayTimed(0.5f);
  // Stopping by hand makes the source idle while its 0.5 s are still running. It is then lent for
  // 2 s, and the check 1 s later shows that the end of the first loan does not stop the second.
  timed->Stop();
  EXPECT_EQ(effect.PlayTimed(2.0f).Source(), timed);
  StepSeconds(1);
  EXPECT_TRUE(timed->IsPlaying());
  eng::AudioSource* second = effect.PlayTimed(0.5f).Source();
  EXPECT_NE(second, timed) << "a busy source is not lent";
  EXPECT_EQ(manager->TimedAudioSources().size(), 2u);
  // Counted from the 2 s loan, `second` starts at 1 s and is over by 1.6 s, while `timed` runs on
  // until 2 s and is found stopped at 2.1 s. Each source keeps its own end time.
  StepSeconds(0.6);
  EXPECT_FALSE(second->IsPlaying());
  EXPECT_TRUE(timed->IsPlaying());
  StepSeconds(0.5);
  EXPECT_FALSE(timed->IsPlaying());
}

TEST_F(AudioManagerTest, AResetStopsThePooledSoundsAndKeepsItsSources) {
  ASSERT_NE(ShippedMusic(), nullptr);
  SoundEffect& effect = NewEffect({kA});
  effect.maxConcurrentSounds = 0;
  eng::AudioSource* flat = effect.Play(1.0f).Source();
  effect.Play3D(eng::Vector3(1, 0, 0));
  eng::AudioSource* timed = effect.PlayTimed(0.5f).Source();
  // Play3D hands back no source, so the one it used is read from the pool.
  eng::AudioSource* spatial = manager->AudioSources3D().front().Get();

  // The platform changes after the manager has started, so a buffer of 256 can only come from the
  // reset applying the audio configuration again.
  eng::Device::SetPlatform(eng::RuntimePlatform::IPhonePlayer);
  manager->ResetAudio();
  for (const eng::AudioSource* source : {flat, spatial, timed})
    EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(manager->music->IsPlaying()) << "the music plays on";
  EXPECT_EQ(eng::AudioSettings::GetConfiguration().dspBufferSize, 256);

  // The sources are found again and reused; nothing is made anew.
  EXPECT_EQ(effect.Play(1.0f).Source(), flat);
  effect.Play3D(eng::Vector3(1, 0, 0));
  EXPECT_EQ(effect.PlayTimed(0.5f).Source(), timed);
  EXPECT_EQ(manager->AudioSources().size(), 1u);
  ASSERT_EQ(manager->AudioSources3D().size(), 1u);
  EXPECT_EQ(manager->AudioSources3D().front().Get(), spatial);
  EXPECT_TRUE(spatial->IsPlaying());
  EXPECT_EQ(manager->TimedAudioSources().size(), 1u);
  // The three children are the object of the 2D sources, that of the timed source and that of the
  // 3D source. A higher count would mean that the reset had made new ones beside them.
  EXPECT_EQ(manager->GetTransform()->ChildCount(), 3);
}

TEST_F(AudioManagerTest, FollowsTheMainCamera) {
  eng::Destroy(manager->GetGameObject());
  StepFrames(1);
  eng::GameObject* camera = eng::GameObject::Create("Camera");
  camera->SetTag(eng::Camera::kMainCameraTag);
  camera->AddComponent<eng::Camera>();
  // The camera exists before this manager does, so the manager can find it from its first frame
  // on.
  manager = NewManager();
  SoundEffect& effect = NewEffect({kA});
  effect.Play3D(eng::Vector3(1, 0, 0));
  camera->GetTransform()->SetPosition(eng::Vector3(10, 2, -4));
  StepFrames(1);
  EXPECT_EQ(manager->GetTransform()->Position(), eng::Vector3(10, 2, -4));
  // The sound was placed at (1, 0, 0) while the camera stood at the origin. The camera's move by
  // (10, 2, -4) carries it to (11, 2, -4), so its direction and distance to the listener stay the
  // same.
  EXPECT_EQ(manager->AudioSources3D().front()->GetTransform()->Position(), eng::Vector3(11, 2, -4))
      << "a playing 3D sound keeps its offset to the camera";
}

TEST_F(AudioManagerTest, PoolsGrowOnlyWhenEverySourceIsBusy) {
  SoundEffect& effect = NewEffect({kShort});
  effect.maxConcurrentSounds = 0;
  for (const bool in3D : {false, true}) {
    SCOPED_TRACE(in3D ? "3D" : "2D");
    // The pool is held by reference, so the sizes checked below follow its growth.
    const auto& pool = in3D ? manager->AudioSources3D() : manager->AudioSources();
    // Play3D returns void, and both arms of a conditional must then be void, hence the cast on the
    // result of Play.
    auto play = [&] { in3D ? effect.Play3D(eng::Vector3()) : (void)effect.Play(1.0f); };
    play();
    // The clip lasts 0.25 s, so each wait of 0.5 s leaves the whole pool idle. The second play
    // reuses source one, the next two find every source busy and bring the pool to three, and the
    // last finds three idle ones.
    StepSeconds(0.5);
    play();
    EXPECT_EQ(pool.size(), 1u) << "the idle source is reused";
    play();
    play();
    EXPECT_EQ(pool.size(), 3u);
    StepSeconds(0.5);
    play();
    EXPECT_EQ(pool.size(), 3u);
  }
  // A 3D source needs a transform of its own to be placed in the world, so its object sits
  // directly under the manager. The 2D sources have no place to keep and sit on the sources child.
  for (const eng::Ref<eng::AudioSource>& source : manager->AudioSources3D()) {
    EXPECT_EQ(source->GetGameObject()->Name(), AudioManager::kSource3DName);
    EXPECT_EQ(source->GetTransform()->Parent(), manager->GetTransform());
    EXPECT_EQ(source->SpatialBlend(), 1);
  }
  for (const eng::Ref<eng::AudioSource>& source : manager->AudioSources())
    EXPECT_EQ(source->GetGameObject()->Name(), AudioManager::kSourcesName);
}

TEST_F(AudioManagerTest, TheOldestSourceIsTheFirstLentOrTheFurthestIntoItsClip) {
  SoundEffect& effect = NewEffect({kA});
  effect.concurrentLimit = Limit::RestartOldest;
  effect.maxConcurrentSounds = 3;
  eng::AudioSource* first = effect.Play(1.0f).Source();
  eng::AudioSource* second = effect.Play(1.0f).Source();
  eng::AudioSource* third = effect.Play(1.0f).Source();
  // No time has passed, so all three sources stand at 0 in their clips and the order of lending
  // decides.
  EXPECT_EQ(effect.Play(1.0f).Source(), first) << "a tie goes to the first lent";
  // Five seconds in, `second` is further into its clip than the other two, which outweighs its
  // later loan.
  second->SetPlaybackTime(5);
  EXPECT_EQ(effect.Play(1.0f).Source(), second);
  // With `third` stopped only two are sounding, so the next play takes the idle source and
  // restarts nothing. That brings the count back to three, which is the limit.
  third->Stop();
  EXPECT_TRUE(manager->IsBelowConcurrentLimit(effect));
  EXPECT_EQ(effect.Play(1.0f).Source(), third);
  EXPECT_FALSE(manager->IsBelowConcurrentLimit(effect));
  EXPECT_EQ(manager->AudioSources().size(), 3u);
}

TEST_F(AudioManagerTest, OneSourceMapSpansBothPools) {
  SoundEffect& effect = NewEffect({kA});
  effect.concurrentLimit = Limit::RestartOldest;
  effect.looping = true;
  eng::AudioSource* flat = effect.Play(1.0f).Source();
  // The maximum is left at its default of one, and the 2D play already fills it. The 3D play
  // therefore restarts that 2D source and makes no 3D one. It also turns looping off, although the
  // effect asks for it.
  effect.Play3D(eng::Vector3(3, 0, 0));
  EXPECT_TRUE(manager->AudioSources3D().empty());
  EXPECT_TRUE(flat->IsPlaying());
  EXPECT_FALSE(flat->Loop()) << "a 3D play never loops";
}

TEST_F(AudioManagerTest, TheLimitCountsOnlyThatEffectsSoundingSources) {
  SoundEffect& limited = NewEffect({kShort});
  SoundEffect& other = NewEffect({kA});
  limited.maxConcurrentSounds = 2;
  other.maxConcurrentSounds = 0;
  limited.Play(1.0f);
  other.Play(1.0f);
  other.Play(1.0f);
  EXPECT_TRUE(manager->IsBelowConcurrentLimit(limited));
  // One 2D and one 3D play together reach the limit of two, while the two plays of `other` do not
  // count. After half a second the 0.25 s clips have ended and there is room again.
  limited.Play3D(eng::Vector3());
  EXPECT_FALSE(manager->IsBelowConcurrentLimit(limited));
  StepSeconds(0.5);
  EXPECT_TRUE(manager->IsBelowConcurrentLimit(limited));
}

}  // namespace
