#pragma once

#include <vector>

#include "audio/AudioSource.h"
#include "camera/Camera.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class SoundEffect;

namespace Corvanta {

// The audio manager of the process: it lends sound effects their audio sources from two pools
// (2D sources on the child "AUDIO_SOURCES", 3D sources each on a child "Source"), enforces each
// effect's concurrency limit, applies the player's sound and music switches and plays the music.
// The first manager survives scene loads and is Instance; a later one destroys itself.
//
// Pools only grow: a source is added when every source of its pool is busy and is never
// removed, so steady play allocates nothing. The manager follows the main camera it found when
// enabled, so 3D sounds that are playing keep their offset to it.
class AudioManager : public eng::Behaviour {
  ENG_OBJECT(AudioManager, eng::Behaviour)

 public:
  static constexpr const char* kSourcesName = "AUDIO_SOURCES";
  static constexpr const char* kSource3DName = "Source";
  // Samples per DSP buffer: iPhones take the lower latency, other devices the cheaper mix.
  static constexpr int kIPhoneDspBufferSize = 256;
  static constexpr int kDspBufferSize = 512;

  static inline eng::Ref<AudioManager> Instance;

  // The music; when unset, the manager's own audio source (if it has one) on its first frame.
  eng::Ref<eng::AudioSource> music;

  // Later plays get volume 1 (on) or 0 (off); sounds already playing keep theirs.
  void OnSoundStateChanged(bool on);
  // The music gets its authored volume (on) or 0 (off) at once.
  void OnMusicStateChanged(bool on);
  float GetSoundVolume() const { return soundVolume; }
  // The music's volume after the switch and the fade.
  float GetFinalMusicVolume() const { return musicVolume * musicFadeVolume; }

  // A source for the effect: its oldest one while a RestartOldest effect is at its limit, else
  // the first idle source of the pool, else a new one. The source is at the sound volume.
  eng::AudioSource* GetFreeAudioSource(const SoundEffect& effect);
  eng::AudioSource* GetFreeAudioSource3D(const SoundEffect& effect);
  // Fewer than the effect's maxConcurrentSounds sources are sounding it (always, for 0).
  bool IsBelowConcurrentLimit(const SoundEffect& effect) const;
  void StopAllSourcesOfEffect(const SoundEffect& effect);

  const std::vector<eng::Ref<eng::AudioSource>>& AudioSources() const { return audioSources; }
  const std::vector<eng::Ref<eng::AudioSource>>& AudioSources3D() const { return audioSources3D; }

  static void Reset();

  static void Reflect(eng::TypeBuilder<AudioManager>& t) { t.Field("music", &AudioManager::music); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  // Every source ever lent, with the effect it was last lent for, in the order first lent.
  struct Lent {
    eng::Ref<eng::AudioSource> source;
    eng::Ref<const SoundEffect> effect;
  };

  bool IsInstance() const { return Instance.Get() == this; }
  eng::AudioSource* Lend(eng::AudioSource* source, const SoundEffect& effect);
  // The effect's first lent source that is idle, else the one furthest into its clip; null
  // when it has none.
  eng::AudioSource* OldestSource(const SoundEffect& effect) const;
  eng::AudioSource* AtLimitSource(const SoundEffect& effect) const;
  static eng::AudioSource* FirstIdle(const std::vector<eng::Ref<eng::AudioSource>>& pool);

  eng::Ref<eng::GameObject> sourcesGO;
  std::vector<eng::Ref<eng::AudioSource>> audioSources;
  std::vector<eng::Ref<eng::AudioSource>> audioSources3D;
  std::vector<Lent> sourceEffectMap;
  float soundVolume = 1;
  float musicVolume = 1;
  float defaultMusicVolume = 1;
  float musicFadeVolume = 1;
  eng::Ref<eng::Camera> _cam;
};

}  // namespace Corvanta
