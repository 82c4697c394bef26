#pragma once

#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "camera/Camera.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tween/Tween.h"

class SoundEffect;

namespace Corvanta {

// The audio manager of the process: it lends sound effects their audio sources from three pools
// (2D sources on the child "AUDIO_SOURCES", 3D sources each on a child "Source", and 2D sources
// for timed sounds on the child "TIMED_AUDIO_SOURCES"), enforces each effect's concurrency limit,
// applies the player's sound and music switches and plays and changes the music. The first
// manager survives scene loads and is Instance; a later one destroys itself.
//
// Pools only grow: a source is added when every source of its pool is busy and is never
// removed, so steady play allocates nothing. The manager follows the main camera it found when
// enabled, so 3D sounds that are playing keep their offset to it.
class AudioManager : public eng::Behaviour {
  ENG_OBJECT(AudioManager, eng::Behaviour)

 public:
  static constexpr const char* kSourcesName = "AUDIO_SOURCES";
  static constexpr const char* kSource3DName = "Source";
  static constexpr const char* kTimedSourcesName = "TIMED_AUDIO_SOURCES";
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
  // The music switch is off.
  bool IsMuted() const;
  // Changes the music to `clip` unless it is already headed there: the music fades out over
  // `fadeTime`; `delay` seconds after the call the clip is set and starts and the music fades
  // back in over `fadeTime`. Unscaled time throughout, so the music changes in a paused game too.
  // A later change replaces one in progress; asking for the clip that still plays calls the
  // change off and fades back in. Nothing without a music source.
  void ChangeMusic(float delay, float fadeTime, eng::AudioClip* clip);

  // A source for the effect: its oldest one while a RestartOldest effect is at its limit, else
  // the first idle source of the pool, else a new one. The source is at the sound volume.
  eng::AudioSource* GetFreeAudioSource(const SoundEffect& effect);
  eng::AudioSource* GetFreeAudioSource3D(const SoundEffect& effect);
  // The same from the timed pool; the manager stops the source after `seconds` of unscaled time
  // unless it is lent again before.
  eng::AudioSource* GetFreeTimedAudioSource(const SoundEffect& effect, float seconds);
  // Fewer than the effect's maxConcurrentSounds sources are sounding it (always, for 0).
  bool IsBelowConcurrentLimit(const SoundEffect& effect) const;
  void StopAllSourcesOfEffect(const SoundEffect& effect);

  const std::vector<eng::Ref<eng::AudioSource>>& AudioSources() const { return audioSources; }
  const std::vector<eng::Ref<eng::AudioSource>>& AudioSources3D() const { return audioSources3D; }
  const std::vector<eng::Ref<eng::AudioSource>>& TimedAudioSources() const {
    return timedAudioSources;
  }

  // Stops every pooled sound, forgets which effect each source served and sets the manager up as
  // when it was created: the pools are filled anew from the sources under its children (kept, so
  // nothing is made again) and the audio output is configured again. The music plays on.
  void ResetAudio();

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

  // A timed source and the unscaled time it stops at.
  struct TimedStop {
    eng::Ref<eng::AudioSource> source;
    double at;
  };

  bool IsInstance() const { return Instance.Get() == this; }
  void Initialise();
  void ApplyMusicVolume();
  void FadeMusic(float to, float seconds);
  void StopTimedSounds();
  eng::AudioSource* Lend(eng::AudioSource* source, const SoundEffect& effect);
  // The effect's first lent source that is idle, else the one furthest into its clip; null
  // when it has none.
  eng::AudioSource* OldestSource(const SoundEffect& effect) const;
  eng::AudioSource* AtLimitSource(const SoundEffect& effect);
  void CancelStop(const eng::AudioSource* source);
  // The effect's oldest source at its limit, else the pool's first idle source, else a new one on
  // `holder` (made when missing).
  eng::AudioSource* Take2D(std::vector<eng::Ref<eng::AudioSource>>& pool,
                           eng::Ref<eng::GameObject>& holder, const char* holderName,
                           const SoundEffect& effect);
  static eng::AudioSource* FirstIdle(const std::vector<eng::Ref<eng::AudioSource>>& pool);

  eng::Ref<eng::GameObject> sourcesGO;
  std::vector<eng::Ref<eng::AudioSource>> audioSources;
  std::vector<eng::Ref<eng::AudioSource>> audioSources3D;
  eng::Ref<eng::GameObject> timedSourcesGO;
  std::vector<eng::Ref<eng::AudioSource>> timedAudioSources;
  std::vector<TimedStop> timedStops;
  std::vector<Lent> sourceEffectMap;
  float soundVolume = 1;
  float musicVolume = 1;
  float defaultMusicVolume = 1;
  float musicFadeVolume = 1;
  eng::Ref<eng::Camera> _cam;
  // The music change in progress: its fade and its delayed switch, and the clip it heads for.
  eng::Tween musicFade_;
  eng::Tween musicChange_;
  eng::AudioClip* nextMusic_ = nullptr;
};

}  // namespace Corvanta
