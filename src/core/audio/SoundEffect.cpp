/*
 * Turns a play request into a configured audio source borrowed from the audio manager. A request
 * must pass the same gates in turn: clips, repeat delay, manager, concurrency limit. The 2D entry
 * points settle on a clip first and meet in PlayClip, while Play3D runs the gates itself and
 * chooses its clip after them. Both then let Prepare set up the source and Start set it going. The
 * last index, reset time and last play time link one play to the next, so where each is written
 * decides what a refused play changes.
 */
#include "core/audio/SoundEffect.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

ENG_REGISTER(SoundEffect);

using Corvanta::AudioManager;

namespace {

double Now() {
  return eng::Time::UnscaledTimeSinceStart();
}

AudioManager* Manager(const SoundEffect& effect) {
  AudioManager* manager = AudioManager::Instance.Get();
  if (manager == nullptr) {
    eng::Log::Warning("Trying to play sound effect {}, but there is no audio manager",
                      effect.Path());
  }
  return manager;
}

}  // namespace

// Sets the pitch as given, without the clamp Prepare puts on a fixed pitch. When calls are chained
// on a temporary result, the returned reference lasts only to the end of that full expression.
const SoundEffect::PlayResult& SoundEffect::PlayResult::SetPitch(float pitch) const {
  if (eng::AudioSource* source = Source()) source->SetPitch(pitch);
  return *this;
}

const SoundEffect::PlayResult& SoundEffect::PlayResult::SetVolume(float volume) const {
  if (eng::AudioSource* source = Source()) source->SetVolume(volume);
  return *this;
}

bool SoundEffect::HasClips() const {
  if (!clips.empty()) return true;
  eng::Log::Warning("Trying to play sound effect {}, but no clips are assigned", Path());
  return false;
}

bool SoundEffect::TooSoon(double now) const {
  // The end of the delay is exclusive: with minDelay 0.5 and a last play at 10.0, a call at 10.4
  // is too soon and one at 10.5 passes.
  return lastPlayTime_ && now < *lastPlayTime_ + minDelay;
}

int SoundEffect::ChooseIndex(double now) {
  const int count = static_cast<int>(clips.size());
  int index = eng::Random::Range(0, count);
  switch (mode) {
    case Mode::RandomNonLast:
      // Redraws until the clip differs from the last one. Without the count test a single clip
      // would loop forever, and the initial -1 lets the first draw stand.
      while (count > 1 && index == lastIndex_)
        index = eng::Random::Range(0, count);
      break;
    case Mode::SequentialAutoReset:
      // With three clips, a reset time of 1 and accepted plays at 5.0, 5.4, 5.8 and 6.2, the
      // indices are 0, 1, 2 and 3, the last clamped to 2. Each choice moves the reset on, so the
      // sequence starts over from 7.2.
      if (now >= nextResetTime_) {
        // If this play is then refused, the -1 stays, and the next choice before the reset is
        // again -1 + 1 = 0.
        lastIndex_ = -1;
        index = 0;
      } else {
        index = lastIndex_ + 1;
      }
      nextResetTime_ = now + sequentialResetTime;
      break;
    case Mode::Random:
      break;
  }
  // Needs at least one clip, since std::clamp requires the upper bound not to be below the lower;
  // callers test HasClips first.
  return std::clamp(index, 0, count - 1);
}

SoundEffect::PlayResult SoundEffect::Play(float volumeMultiplier) {
  if (!HasClips()) return PlayResult();
  // Chosen before the checks: a refused play still moves a sequence's reset on.
  return PlayClip(ChooseIndex(Now()), volumeMultiplier);
}

SoundEffect::PlayResult SoundEffect::Play(int index, float volumeMultiplier) {
  if (!HasClips()) return PlayResult();
  // This bypasses `mode`, but PlayClip still records the index, so a sequence that has not reset
  // carries on after it.
  return PlayClip(std::clamp(index, 0, static_cast<int>(clips.size()) - 1), volumeMultiplier);
}

SoundEffect::PlayResult SoundEffect::PlayTimed(float seconds, float volumeMultiplier) {
  if (!HasClips()) return PlayResult();
  return PlayClip(ChooseIndex(Now()), volumeMultiplier, seconds);
}

SoundEffect::PlayResult SoundEffect::PlayClip(int index, float volumeMultiplier,
                                              std::optional<float> seconds) {
  const double now = Now();
  if (TooSoon(now)) return PlayResult();
  AudioManager* manager = Manager(*this);
  if (manager == nullptr) return PlayResult();
  // A play refused by the limit still counts as the last play for minDelay.
  lastPlayTime_ = now;
  if (concurrentLimit == ConcurrentLimit::DontPlay && !manager->IsBelowConcurrentLimit(*this)) {
    return PlayResult();
  }
  // Written only after the last check, so a refused play does not use up a step of the sequence.
  lastIndex_ = index;

  eng::AudioSource* source = seconds ? manager->GetFreeTimedAudioSource(*this, *seconds)
                                     : manager->GetFreeAudioSource(*this);
  source->GetTransform()->SetLocalPosition(eng::Vector3());
  Prepare(*source, index, manager->GetSoundVolume(), volumeMultiplier);
  // A timed sound fills its time, however short its clip.
  source->SetLoop(seconds ? true : looping);
  Start(*source);
  return PlayResult(source);
}

void SoundEffect::Play3D(const eng::Vector3& position, float volumeMultiplier) {
  if (!HasClips()) return;
  const double now = Now();
  if (TooSoon(now)) return;
  AudioManager* manager = Manager(*this);
  if (manager == nullptr) return;
  // Unlike a 2D play, a 3D play refused by the limit does not count as a play.
  if (concurrentLimit == ConcurrentLimit::DontPlay && !manager->IsBelowConcurrentLimit(*this)) {
    return;
  }
  lastPlayTime_ = now;
  // Chosen after the checks, so a refused 3D play leaves the sequence and its reset time alone.
  const int index = ChooseIndex(now);
  lastIndex_ = index;

  eng::AudioSource* source = manager->GetFreeAudioSource3D(*this);
  source->GetTransform()->SetPosition(position);
  Prepare(*source, index, manager->GetSoundVolume(), volumeMultiplier);
  // The oldest source of a RestartOldest effect may come from the 2D pool and still loop.
  source->SetLoop(false);
  const SoundSettings3D* settings = soundSettings3D.Get();
  source->SetDopplerLevel(settings != nullptr ? settings->dopplerLevel
                                              : SoundSettings3D::kDefaultDopplerLevel);
  source->SetSpread(
      static_cast<float>(settings != nullptr ? settings->spread : SoundSettings3D::kDefaultSpread));
  source->SetMinDistance(settings != nullptr ? settings->minDistance
                                             : SoundSettings3D::kDefaultMinDistance);
  source->SetMaxDistance(settings != nullptr ? settings->maxDistance
                                             : SoundSettings3D::kDefaultMaxDistance);
  // Every 3D sound fades linearly, whatever its settings ask for.
  source->SetRolloffMode(eng::AudioRolloffMode::Linear);
  Start(*source);
}

void SoundEffect::StopAll() {
  if (AudioManager* manager = AudioManager::Instance.Get()) manager->StopAllSourcesOfEffect(*this);
}

void SoundEffect::Prepare(eng::AudioSource& source, int index, float soundVolume,
                          float volumeMultiplier) {
  source.SetPriority(priority);
  // The index is not checked here; it must already lie within the clips.
  source.SetClip(clips[static_cast<size_t>(index)].Get());
  source.SetVolume(volume * soundVolume * volumeMultiplier);
  source.SetOutputAudioMixerGroup(mixerAttach.Get());
  // Only the fixed pan is clamped; a drawn one is used as it comes, and the same goes for pitch
  // below.
  source.SetPanStereo(panRange ? eng::Random::Range(panSlider.x, panSlider.y)
                               : std::clamp(pan, -1.0f, 1.0f));
  source.SetPitch(pitchRange ? eng::Random::Range(pitchSlider.x, pitchSlider.y)
                             : std::clamp(pitch, -3.0f, 3.0f));
}

void SoundEffect::Start(eng::AudioSource& source) {
  if (playDelayed) {
    source.PlayDelayed(eng::Random::Range(playDelayedSlider.x, playDelayedSlider.y));
  } else {
    source.Play();
  }
}
