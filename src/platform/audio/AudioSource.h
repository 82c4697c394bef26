#pragma once

#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"

namespace eng {

// How a 3D sound fades with distance (stored in content as these values).
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// A voice that plays clips. Nothing is heard: a source keeps its settings and its playback clock
// so the game can ask what is sounding, and every start is written to the AudioPlayLog.
//
// Time: playback runs on unscaled time, so sounds go on at time scale 0 (pause screens, slow
// motion). The position advances by the frame's unscaled time times |pitch| (a clip at pitch 2
// ends in half its length; pitch 0 holds it). Sources advance at the start of each frame, so a
// sound started during a frame counts its time from the next frame on.
// A source that is disabled, or whose object is deactivated, stops.
class AudioSource : public Behaviour {
  ENG_OBJECT(AudioSource, Behaviour)

 public:
  AudioSource() = default;

  AudioClip* Clip() const { return clip_.Get(); }
  // Another clip stops what the source was playing (one-shots go on).
  void SetClip(AudioClip* clip);

  // 0..1.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // Stereo pan, -1 (left) .. 1 (right).
  float PanStereo() const { return pan_; }
  void SetPanStereo(float pan);
  // -3..3.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // 0 (most important) .. 256.
  int Priority() const { return priority_; }
  void SetPriority(int priority);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Plays when the source becomes enabled and active, if it has a clip.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Null when routed straight to the output.
  AudioMixerGroup* OutputAudioMixerGroup() const { return output_.Get(); }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = AudioMixerGroupRef(group); }

  // 3D settings. Spatial blend 0 is a plain 2D sound, 1 fully positioned.
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  // 0..5.
  float DopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float level);
  // Degrees, 0..360.
  float Spread() const { return spread_; }
  void SetSpread(float degrees);
  AudioRolloffMode RolloffMode() const { return rolloffMode_; }
  void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
  // Not below 0.
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);

  // Starts the clip from its beginning (restarting it if it was playing). Nothing without a
  // clip; refused with a warning while the source is not enabled and active.
  void Play();
  // Starts after `seconds` of unscaled time; the source counts as playing while it waits.
  // Zero or less plays at once.
  void PlayDelayed(float seconds);
  // Plays `clip` alongside whatever the source plays, at the source's volume times
  // `volumeScale`; the source's own clip and position are untouched.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1);
  // Stops the clip, a wait, and every one-shot; the position returns to 0.
  void Stop();
  // Holds the clip (or the wait) where it is; UnPause goes on from there.
  void Pause();
  void UnPause();

  // Waiting to start, sounding its clip, or sounding a one-shot; false when paused.
  bool IsPlaying() const;
  bool IsPaused() const { return state_ == State::Paused; }
  // Seconds into the clip; 0 when stopped.
  float PlaybackTime() const { return static_cast<float>(position_); }
  // Clamped to the clip's length.
  void SetPlaybackTime(float seconds);

  // Moves the playback clock on by `seconds` of unscaled time (the audio system does it each
  // frame).
  void Advance(double seconds);

  static void Reflect(TypeBuilder<AudioSource>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Waiting, Playing, Paused };
  struct OneShot {
    AudioClip* clip;
    double position;
  };

  bool CanPlay() const;
  void BeginSounding(float delay);
  void Record(const AudioClip& clip, float volume, float delay, bool oneShot) const;
  double Rate() const;

  AssetRef<AudioClip> clip_;
  float volume_ = 1;
  float pan_ = 0;
  float pitch_ = 1;
  int priority_ = 128;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  AudioMixerGroupRef output_;
  float spatialBlend_ = 0;
  float dopplerLevel_ = 1;
  float spread_ = 0;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
  float minDistance_ = 1;
  float maxDistance_ = 500;

  State state_ = State::Stopped;
  State pausedState_ = State::Stopped;
  double position_ = 0;
  double delay_ = 0;
  float requestedDelay_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace eng
