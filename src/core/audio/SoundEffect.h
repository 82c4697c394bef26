#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/audio/SoundSettings3D.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "math/Vector3.h"

// A sound of the game as a data asset: its clips and the rules for which one plays next, how
// often the effect may repeat, how many instances may sound at once, and how volume, pan, pitch,
// start delay and 3D attenuation are chosen. It owns no audio source: each play borrows one from
// Corvanta::AudioManager, which also applies the player's sound switch.
//
// The run-time state (last clip, sequence reset, last play) lives in the asset and is shared by
// every caller of the effect. Times are unscaled, so pauses and slow motion do not hold sounds
// back. Main thread only.
class SoundEffect : public eng::Asset {
  ENG_OBJECT(SoundEffect, eng::Asset)

 public:
  // How the next clip is chosen.
  enum class Mode : int32_t {
    Random = 0,
    // Any clip but the one that played last (when there are two or more).
    RandomNonLast = 1,
    // In order, holding the last clip once the sequence runs out; back to the first after
    // sequentialResetTime seconds without a play.
    SequentialAutoReset = 2,
  };

  // What a play does while maxConcurrentSounds instances are sounding.
  enum class ConcurrentLimit : int32_t {
    None = 0,
    // The play is refused.
    DontPlay = 1,
    // The effect's oldest source is restarted with the new clip.
    RestartOldest = 2,
  };

  // What a 2D play gives back: the source the sound plays on, or nothing when the play was
  // refused (no clips, repeat delay, concurrency limit, no audio manager). The setters do
  // nothing on a refused play, so a caller can shape the sound without checking first.
  class PlayResult {
   public:
    PlayResult() = default;
    explicit PlayResult(eng::AudioSource* source) : source_(source) {}

    // Null when the play was refused (or the source is gone).
    eng::AudioSource* Source() const { return source_.Get(); }
    explicit operator bool() const { return Source() != nullptr; }

    const PlayResult& SetPitch(float pitch) const;
    // The source's own volume: the sound switch is not applied again.
    const PlayResult& SetVolume(float volume) const;

   private:
    eng::Ref<eng::AudioSource> source_;
  };

  float volume = 1;
  // Unscaled seconds that must pass between two accepted plays.
  float minDelay = 0;
  ConcurrentLimit concurrentLimit = ConcurrentLimit::None;
  // 0 means no limit.
  int maxConcurrentSounds = 1;
  float sequentialResetTime = 1;
  Mode mode = Mode::Random;
  std::vector<eng::AssetRef<eng::AudioClip>> clips;
  eng::AudioMixerGroupRef mixerAttach;
  // 2D plays only.
  bool looping = false;
  // Pan drawn from panSlider (min, max) when set, else `pan` clamped to -1..1.
  bool panRange = false;
  float pan = 0;
  eng::Vector2 panSlider{0, 0};
  // Pitch drawn from pitchSlider (min, max) when set, else `pitch` clamped to -3..3.
  bool pitchRange = false;
  float pitch = 1;
  eng::Vector2 pitchSlider{1, 1};
  // Start after a delay drawn from playDelayedSlider (min, max) seconds.
  bool playDelayed = false;
  eng::Vector2 playDelayedSlider{1, 1};
  // The source priority: lower is more important.
  int priority = 0;
  // None: Doppler 1, spread 0, minimum distance 1, maximum distance 500.
  eng::AssetRef<SoundSettings3D> soundSettings3D;

  // Plays the next clip as a 2D sound at volume x the sound switch x volumeMultiplier.
  PlayResult Play(float volumeMultiplier = 1);
  // Plays the clip at `index`, clamped to the clips there are.
  PlayResult Play(int index, float volumeMultiplier);
  // Plays the next clip as a 2D sound, as Play does, on a source of the manager's timed pool: it
  // loops for `seconds` of unscaled time from the call and then stops.
  PlayResult PlayTimed(float seconds, float volumeMultiplier = 1);
  // Plays the next clip at a world position, fully 3D with linear rolloff, never looping.
  void Play3D(const eng::Vector3& position, float volumeMultiplier = 1);
  // Stops every source sounding this effect.
  void StopAll();

  // The clip that played last; -1 before the first play.
  int LastIndex() const { return lastIndex_; }

  static void Reflect(eng::TypeBuilder<SoundEffect>& t) {
    t.Field("volume", &SoundEffect::volume)
        .Field("minDelay", &SoundEffect::minDelay)
        .Field("concurrentLimit", &SoundEffect::concurrentLimit)
        .Field("maxConcurrentSounds", &SoundEffect::maxConcurrentSounds)
        .Field("sequentialResetTime", &SoundEffect::sequentialResetTime)
        .Field("mode", &SoundEffect::mode)
        .Field("clips", &SoundEffect::clips)
        .Field("mixerAttach", &SoundEffect::mixerAttach)
        .Field("looping", &SoundEffect::looping)
        .Field("panRange", &SoundEffect::panRange)
        .Field("pan", &SoundEffect::pan)
        .Field("panSlider", &SoundEffect::panSlider)
        .Field("pitchRange", &SoundEffect::pitchRange)
        .Field("pitch", &SoundEffect::pitch)
        .Field("pitchSlider", &SoundEffect::pitchSlider)
        .Field("playDelayed", &SoundEffect::playDelayed)
        .Field("playDelayedSlider", &SoundEffect::playDelayedSlider)
        .Field("priority", &SoundEffect::priority)
        .Field("soundSettings3D", &SoundEffect::soundSettings3D);
  }

 private:
  // False, with a warning, for an effect without clips.
  bool HasClips() const;
  // Within minDelay of the last accepted play.
  bool TooSoon(double now) const;
  // The next clip by `mode`, clamped to the clips there are; a sequence moves its reset on.
  int ChooseIndex(double now);
  // A 2D play; a timed one when `seconds` is given.
  PlayResult PlayClip(int index, float volumeMultiplier,
                      std::optional<float> seconds = std::nullopt);
  // The settings both kinds of play give a source.
  void Prepare(eng::AudioSource& source, int index, float soundVolume, float volumeMultiplier);
  void Start(eng::AudioSource& source);

  int lastIndex_ = -1;
  double nextResetTime_ = 0;
  // None until the first accepted play, so nothing is held back at the start of the run.
  std::optional<double> lastPlayTime_;
};
