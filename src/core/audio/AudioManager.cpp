#include "core/audio/AudioManager.h"

#include <cmath>

#include "audio/AudioSettings.h"
#include "core/audio/SoundEffect.h"
#include "engine/Instantiate.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "services/Device.h"

ENG_REGISTER(Corvanta::AudioManager);

namespace Corvanta {
namespace {
const bool kReset = (eng::ResetRegistry::Add(&AudioManager::Reset), true);
}  // namespace

void AudioManager::Reset() {
  Instance = nullptr;
}

void AudioManager::Awake() {
  if (AudioManager* first = Instance.Get(); first != nullptr && first != this) {
    eng::Destroy(GetGameObject());
    return;
  }
  Instance = this;
  eng::SceneManager::DontDestroyOnLoad(GetGameObject());

  eng::Transform* holder = GetTransform()->Find(kSourcesName);
  sourcesGO = holder != nullptr ? holder->GetGameObject()
                                : eng::GameObject::Create(kSourcesName, GetTransform());
  for (eng::AudioSource* source : sourcesGO->GetComponents<eng::AudioSource>())
    audioSources.emplace_back(source);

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
  source->SetVolume(GetFinalMusicVolume());
  source->Play();
}

void AudioManager::Update() {
  if (!IsInstance()) return;
  if (eng::Camera* cam = _cam.Get()) GetTransform()->SetPosition(cam->GetTransform()->Position());
}

void AudioManager::OnSoundStateChanged(bool on) {
  soundVolume = on ? 1.0f : 0.0f;
}

void AudioManager::OnMusicStateChanged(bool on) {
  musicVolume = on ? defaultMusicVolume : 0.0f;
  if (eng::AudioSource* source = music.Get()) source->SetVolume(GetFinalMusicVolume());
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

eng::AudioSource* AudioManager::AtLimitSource(const SoundEffect& effect) const {
  if (effect.concurrentLimit != SoundEffect::ConcurrentLimit::RestartOldest) return nullptr;
  if (IsBelowConcurrentLimit(effect)) return nullptr;
  return OldestSource(effect);
}

eng::AudioSource* AudioManager::FirstIdle(const std::vector<eng::Ref<eng::AudioSource>>& pool) {
  for (const eng::Ref<eng::AudioSource>& ref : pool) {
    eng::AudioSource* source = ref.Get();
    if (source != nullptr && !source->IsPlaying()) return source;
  }
  return nullptr;
}

eng::AudioSource* AudioManager::Lend(eng::AudioSource* source, const SoundEffect& effect) {
  source->SetVolume(soundVolume);
  for (Lent& lent : sourceEffectMap) {
    if (lent.source.Get() == source) {
      lent.effect = &effect;
      return source;
    }
  }
  sourceEffectMap.push_back(Lent{source, &effect});
  return source;
}

eng::AudioSource* AudioManager::GetFreeAudioSource(const SoundEffect& effect) {
  if (eng::AudioSource* oldest = AtLimitSource(effect)) return oldest;
  eng::AudioSource* source = FirstIdle(audioSources);
  if (source == nullptr) {
    if (!sourcesGO) {
      sourcesGO = eng::GameObject::Create(kSourcesName, GetTransform());
    }
    source = sourcesGO->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    audioSources.emplace_back(source);
  }
  return Lend(source, effect);
}

eng::AudioSource* AudioManager::GetFreeAudioSource3D(const SoundEffect& effect) {
  if (eng::AudioSource* oldest = AtLimitSource(effect)) return oldest;
  eng::AudioSource* source = FirstIdle(audioSources3D);
  if (source == nullptr) {
    eng::GameObject* holder = eng::GameObject::Create(kSource3DName, GetTransform());
    source = holder->AddComponent<eng::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1);
    audioSources3D.emplace_back(source);
  }
  return Lend(source, effect);
}

}  // namespace Corvanta
