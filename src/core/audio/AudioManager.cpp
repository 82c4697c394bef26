/*
 * Lends audio sources to sound effects and runs the music. A request first looks for a source to
 * restart when the effect is at its limit, then for an idle one in the pool, then makes one; Lend
 * records the pairing in sourceEffectMap, which the limit checks read. Timed requests also leave
 * an entry in timedStops that Update works off. The music's volume is the product of the switch's
 * musicVolume and the fade's musicFadeVolume, so either can change without disturbing the other.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioSettings.h"
#include "core/audio/SoundEffect.h"
#include "engine/Instantiate.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "services/Device.h"
#include "tween/Tweens.h"

ENG_REGISTER(Corvanta::AudioManager);

namespace Corvanta {
namespace {
const bool kAudioManagerReset = (eng::ResetRegistry::Add(&AudioManager::Reset), true);
}  // namespace

void AudioManager::Reset() {
  Instance = nullptr;
}

// A duplicate returns before Initialise, so it leaves the audio output alone, and the IsInstance
// tests in the other callbacks keep it from playing music or moving.
void AudioManager::Awake() {
  if (AudioManager* first = Instance.Get(); first != nullptr && first != this) {
    eng::Destroy(GetGameObject());
    return;
  }
  Instance = this;
  eng::SceneManager::DontDestroyOnLoad(GetGameObject());
  Initialise();
}

// Clears before it collects, since ResetAudio runs this again on filled pools and would otherwise
// list each source twice.
void AudioManager::Initialise() {
  audioSources.clear();
  audioSources3D.clear();
  timedAudioSources.clear();
  timedStops.clear();
  sourceEffectMap.clear();
  // The music is never lent, even when the scene keeps it among the pooled sources.
  const auto collect = [this](eng::GameObject& holder,
                              std::vector<eng::Ref<eng::AudioSource>>& pool) {
    for (eng::AudioSource* source : holder.GetComponents<eng::AudioSource>()) {
      if (source != music.Get()) pool.emplace_back(source);
    }
  };
  eng::Transform* holder = GetTransform()->Find(kSourcesName);
  sourcesGO = holder != nullptr ? holder->GetGameObject()
                                : eng::GameObject::Create(kSourcesName, GetTransform());
  collect(*sourcesGO, audioSources);
  eng::Transform* timed = GetTransform()->Find(kTimedSourcesName);
  timedSourcesGO = timed != nullptr ? timed->GetGameObject() : nullptr;
  if (timedSourcesGO) collect(*timedSourcesGO, timedAudioSources);
  // Each 3D source has a child of its own, as a source sounds from where its object is, so all
  // children of that name are collected.
  for (int i = 0; i < GetTransform()->ChildCount(); ++i) {
    eng::GameObject* child = GetTransform()->GetChild(i)->GetGameObject();
    if (child->Name() == kSource3DName) collect(*child, audioSources3D);
  }

  eng::AudioConfiguration config = eng::AudioSettings::GetConfiguration();
  config.dspBufferSize = eng::Device::Platform() == eng::RuntimePlatform::IPhonePlayer
                             ? kIPhoneDspBufferSize
                             : kDspBufferSize;
  eng::AudioSettings::ResetConfiguration(config);
}

void AudioManager::OnEnable() {
  if (!IsInstance()) return;
  _cam = eng::Camera::Main();
}

void AudioManager::Start() {
  if (!IsInstance()) return;
  if (!music) music = GetGameObject()->GetComponent<eng::AudioSource>();
  eng::AudioSource* source = music.Get();
  if (source == nullptr) return;
  defaultMusicVolume = source->Volume();
  // A switch turned on before the authored volume was known takes that volume; one that is off
  // stays off.
  if (musicVolume > 0 && std::abs(musicVolume - defaultMusicVolume) > 0.01f) {
    musicVolume = defaultMusicVolume;
  }
  // With an authored volume of 0.4, a musicVolume still at its initial 1 has become 0.4 by now,
  // and before any fade the product is 0.4 x 1 = 0.4.
  source->SetVolume(GetFinalMusicVolume());
  source->Play();
}

void AudioManager::Update() {
  if (!IsInstance()) return;
  StopTimedSounds();
  if (eng::Camera* cam = _cam.Get()) GetTransform()->SetPosition(cam->GetTransform()->Position());
}

void AudioManager::OnSoundStateChanged(bool on) {
  soundVolume = on ? 1.0f : 0.0f;
}

void AudioManager::OnMusicStateChanged(bool on) {
  musicVolume = on ? defaultMusicVolume : 0.0f;
  ApplyMusicVolume();
}

bool AudioManager::IsMuted() const {
  return eng::Mathf::Approximately(musicVolume, 0);
}

void AudioManager::ApplyMusicVolume() {
  if (eng::AudioSource* source = music.Get()) source->SetVolume(GetFinalMusicVolume());
}

// Ends the fade in progress first, since two tweens writing musicFadeVolume would fight. The tween
// changes only that field, so OnUpdate passes each new product to the source.
void AudioManager::FadeMusic(float to, float seconds) {
  musicFade_.Kill();
  musicFade_ = eng::Tweens::To(&musicFadeVolume, to, std::max(seconds, 0.0f))
                   .SetUnscaled()
                   .SetTarget(this)
                   .OnUpdate([this] { ApplyMusicVolume(); });
}

void AudioManager::ChangeMusic(float delay, float fadeTime, eng::AudioClip* clip) {
  eng::AudioSource* source = music.Get();
  if (source == nullptr) return;
  // While a change is pending the target is nextMusic_, not the clip still playing. With A playing
  // and B pending, asking for B returns here, asking for A goes on to call the change off, and
  // asking for C replaces B.
  if (clip == (musicChange_.IsActive() ? nextMusic_ : source->Clip())) return;
  musicChange_.Kill();
  if (clip == source->Clip()) {
    FadeMusic(1, fadeTime);
    return;
  }
  nextMusic_ = clip;
  FadeMusic(0, fadeTime);
  // The delay and the fade-out start together. With delay 3 and fadeTime 2 there is a second of
  // silence before the new clip; with delay 1 the fade-out is cut short and the new clip starts at
  // the volume reached.
  musicChange_ = eng::Tweens::DelayedCall(
                     std::max(delay, 0.0f),
                     [this, fadeTime] {
                       eng::AudioSource* source = music.Get();
                       if (source == nullptr) return;
                       source->SetClip(nextMusic_);
                       FadeMusic(1, fadeTime);
                       source->Play();
                     },
                     true)
                     .SetTarget(this);
}

bool AudioManager::IsBelowConcurrentLimit(const SoundEffect& effect) const {
  if (effect.maxConcurrentSounds <= 0) return true;
  int sounding = 0;
  for (const Lent& lent : sourceEffectMap) {
    const eng::AudioSource* source = lent.source.Get();
    if (source == nullptr || lent.effect.Get() != &effect || !source->IsPlaying()) continue;
    if (++sounding == effect.maxConcurrentSounds) return false;
  }
  return true;
}

void AudioManager::StopAllSourcesOfEffect(const SoundEffect& effect) {
  for (const Lent& lent : sourceEffectMap) {
    eng::AudioSource* source = lent.source.Get();
    if (source != nullptr && lent.effect.Get() == &effect && source->IsPlaying()) source->Stop();
  }
}

eng::AudioSource* AudioManager::OldestSource(const SoundEffect& effect) const {
  eng::AudioSource* oldest = nullptr;
  for (const Lent& lent : sourceEffectMap) {
    eng::AudioSource* source = lent.source.Get();
    if (source == nullptr || lent.effect.Get() != &effect) continue;
    if (!source->IsPlaying()) return source;
    if (oldest == nullptr || source->PlaybackTime() > oldest->PlaybackTime()) oldest = source;
  }
  return oldest;
}

// Gives null when the caller should take a source from its pool, which includes every effect with
// another limit policy. Past the limit test at least one source is sounding the effect, so
// OldestSource finds one.
eng::AudioSource* AudioManager::AtLimitSource(const SoundEffect& effect) {
  if (effect.concurrentLimit != SoundEffect::ConcurrentLimit::RestartOldest) return nullptr;
  if (IsBelowConcurrentLimit(effect)) return nullptr;
  eng::AudioSource* oldest = OldestSource(effect);
  CancelStop(oldest);
  return oldest;
}

void AudioManager::CancelStop(const eng::AudioSource* source) {
  // Lent again before its time ran out: the new sound is not cut short.
  std::erase_if(timedStops,
                [source](const TimedStop& stop) { return stop.source.Get() == source; });
}

// Idle means not playing, so a lent source can be lent again until its borrower plays it.
eng::AudioSource* AudioManager::FirstIdle(const std::vector<eng::Ref<eng::AudioSource>>& pool) {
  for (const eng::Ref<eng::AudioSource>& ref : pool) {
    eng::AudioSource* source = ref.Get();
    if (source != nullptr && !source->IsPlaying()) return source;
  }
  return nullptr;
}

// Keeps one record per source: a source that served effect A and is now lent for B stops counting
// towards A's limit.
eng::AudioSource* AudioManager::Lend(eng::AudioSource* source, const SoundEffect& effect) {
  source->SetVolume(soundVolume);
  CancelStop(source);
  for (Lent& lent : sourceEffectMap) {
    if (lent.source.Get() == source) {
      lent.effect = &effect;
      return source;
    }
  }
  sourceEffectMap.push_back(Lent{source, &effect});
  return source;
}

eng::AudioSource* AudioManager::Take2D(std::vector<eng::Ref<eng::AudioSource>>& pool,
                                       eng::Ref<eng::GameObject>& holder, const char* holderName,
                                       const SoundEffect& effect) {
  if (eng::AudioSource* oldest = AtLimitSource(effect)) return oldest;
  eng::AudioSource* source = FirstIdle(pool);
  if (source == nullptr) {
    if (!holder) holder = eng::GameObject::Create(holderName, GetTransform());
    source = holder->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    pool.emplace_back(source);
  }
  return Lend(source, effect);
}

eng::AudioSource* AudioManager::GetFreeAudioSource(const SoundEffect& effect) {
  return Take2D(audioSources, sourcesGO, kSourcesName, effect);
}

eng::AudioSource* AudioManager::GetFreeTimedAudioSource(const SoundEffect& effect, float seconds) {
  eng::AudioSource* source = Take2D(timedAudioSources, timedSourcesGO, kTimedSourcesName, effect);
  // Added after Take2D, which drops any earlier stop of the source, so the new one survives and is
  // the only one. Taken at time 10 for 1.5 seconds, it stops in the first Update at 11.5 or later;
  // a negative length counts as 0.
  timedStops.push_back(
      TimedStop{source, eng::Time::UnscaledTimeSinceStart() + std::max(seconds, 0.0f)});
  return source;
}

void AudioManager::StopTimedSounds() {
  const double now = eng::Time::UnscaledTimeSinceStart();
  std::erase_if(timedStops, [now](const TimedStop& stop) {
    eng::AudioSource* source = stop.source.Get();
    if (source == nullptr) return true;
    if (now < stop.at) return false;
    source->Stop();
    return true;
  });
}

void AudioManager::ResetAudio() {
  // Stops the sounds before Initialise clears the pending stops, after which a timed sound would
  // have nothing to end it.
  for (const auto* pool : {&audioSources, &audioSources3D, &timedAudioSources}) {
    for (const eng::Ref<eng::AudioSource>& ref : *pool) {
      if (eng::AudioSource* source = ref.Get()) source->Stop();
    }
  }
  Initialise();
}

eng::AudioSource* AudioManager::GetFreeAudioSource3D(const SoundEffect& effect) {
  if (eng::AudioSource* oldest = AtLimitSource(effect)) return oldest;
  eng::AudioSource* source = FirstIdle(audioSources3D);
  if (source == nullptr) {
    // The name matters: Initialise finds 3D sources by it, so this one is collected again after
    // ResetAudio.
    eng::GameObject* holder = eng::GameObject::Create(kSource3DName, GetTransform());
    source = holder->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1);
    audioSources3D.emplace_back(source);
  }
  return Lend(source, effect);
}

}  // namespace Corvanta
