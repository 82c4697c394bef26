/*
 * Simulates playback without making sound: a source is a small state machine (stopped, waiting,
 * playing, paused) with a clock in clip seconds, plus a list of one-shots that run beside it. The
 * play calls set the state, and a log entry is written when a sound begins; the system below then
 * moves the clocks once per input step. OnEnable and OnDisable join and leave the list that system
 * walks, so a disabled source does not advance. A delayed start is logged by the clock step that
 * ends its wait, not by the call.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioPlayLog.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/LiveComponents.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

ENG_REGISTER(eng::AudioSource);

namespace eng {
namespace {

// Advances every live source at the start of the frame by the time that frame stands for.
class AudioSystem : public EngineSystem {
 public:
  int Order() const override { return 50; }
  void OnInput() override {
    const double dt = Time::UnscaledDeltaTime();
    for (AudioSource* s : LiveComponents<AudioSource>::All())
      s->Advance(dt);
  }
};

AudioSystem audioSystem;
const bool kSystem = (Engine::AddSystem(&audioSystem), true);

}  // namespace

// The fields are bound to the members themselves, so a value that arrives this way does not pass
// through the clamping setters.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pan", &AudioSource::pan_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("priority", &AudioSource::priority_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("output", &AudioSource::output_)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .Field("dopplerLevel", &AudioSource::dopplerLevel_)
      .Field("spread", &AudioSource::spread_)
      .Field("rolloffMode", &AudioSource::rolloffMode_)
      .Field("minDistance", &AudioSource::minDistance_)
      .Field("maxDistance", &AudioSource::maxDistance_);
}

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == Clip()) return;
  // A paused source is stopped here too, so a later UnPause cannot resume the old position in the
  // new clip.
  if (state_ != State::Stopped) {
    state_ = State::Stopped;
    position_ = 0;
    delay_ = 0;
  }
  clip_ = clip != nullptr ? AssetRef<AudioClip>(clip->Path()) : AssetRef<AudioClip>();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}
void AudioSource::SetPanStereo(float pan) {
  pan_ = std::clamp(pan, -1.0f, 1.0f);
}
void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}
void AudioSource::SetPriority(int priority) {
  priority_ = std::clamp(priority, 0, 256);
}
void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetDopplerLevel(float level) {
  dopplerLevel_ = std::clamp(level, 0.0f, 5.0f);
}
void AudioSource::SetSpread(float degrees) {
  spread_ = std::clamp(degrees, 0.0f, 360.0f);
}
void AudioSource::SetMinDistance(float distance) {
  minDistance_ = std::max(distance, 0.0f);
}
void AudioSource::SetMaxDistance(float distance) {
  maxDistance_ = std::max(distance, 0.0f);
}

bool AudioSource::CanPlay() const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("cannot play the audio source on \"{}\": it is disabled or inactive", Name());
  return false;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  state_ = State::Stopped;
  position_ = 0;
  delay_ = 0;
  if (Clip() == nullptr) return;
  BeginSounding(0);
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0) {
    Play();
    return;
  }
  if (!CanPlay()) return;
  position_ = 0;
  if (Clip() == nullptr) {
    state_ = State::Stopped;
    return;
  }
  state_ = State::Waiting;
  // delay_ counts down frame by frame, while requestedDelay_ keeps the full wait for the log
  // entry.
  delay_ = seconds;
  requestedDelay_ = seconds;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    Log::Warning("PlayOneShot on \"{}\" was given no clip", Name());
    return;
  }
  if (!CanPlay()) return;
  oneShots_.push_back(OneShot{clip, 0});
  // The scale has a floor of 0 but no ceiling: volume 0.5 with scale 3 is logged as 1.5.
  Record(*clip, volume_ * std::max(volumeScale, 0.0f), 0, true);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  position_ = 0;
  delay_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (state_ != State::Playing && state_ != State::Waiting) return;
  // Remembers whether to return to the wait or to the clip. A second Pause returns above, so it
  // cannot overwrite this with Paused.
  pausedState_ = state_;
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) state_ = pausedState_;
}

bool AudioSource::IsPlaying() const {
  // Tested before the one-shots because Advance holds them too while the source is paused.
  if (state_ == State::Paused) return false;
  return state_ == State::Playing || state_ == State::Waiting || !oneShots_.empty();
}

void AudioSource::SetPlaybackTime(float seconds) {
  const AudioClip* clip = Clip();
  const double length = clip != nullptr ? clip->Length() : 0.0;
  // Without a clip the length is 0, which forces the position to 0.
  position_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

// Dereferences the clip, so a clip must be set: Play and PlayDelayed check for one, and SetClip
// cancels a wait when the clip changes.
void AudioSource::BeginSounding(float delay) {
  state_ = State::Playing;
  Record(*Clip(), volume_, delay, false);
}

void AudioSource::Record(const AudioClip& clip, float volume, float delay, bool oneShot) const {
  AudioPlay play;
  play.clip = clip.Path();
  play.source = Name();
  if (const AudioMixerGroup* group = OutputAudioMixerGroup()) play.group = group->Name();
  // A muted start still gets its entry, with volume 0.
  play.volume = mute_ ? 0.0f : volume;
  play.pitch = pitch_;
  play.pan = pan_;
  play.spatialBlend = spatialBlend_;
  play.delay = delay;
  play.loop = loop_ && !oneShot;
  play.oneShot = oneShot;
  play.position = GetTransform()->Position();
  play.time = Time::UnscaledTimeSinceStart();
  AudioPlayLog::Add(std::move(play));
}

// A negative pitch also moves the clock forward: -2 runs as fast as 2.
double AudioSource::Rate() const {
  return std::abs(static_cast<double>(pitch_));
}

void AudioSource::Advance(double seconds) {
  if (state_ == State::Paused) return;
  const double rate = Rate();
  // One-shots never wait, so they take the whole frame even when the clip's wait ends in it.
  const double oneShotSeconds = seconds;
  // With 0.03 s left to wait, a frame of 0.1 s ends the wait and leaves 0.07 s to play, which the
  // Playing block below then adds in this same call.
  if (state_ == State::Waiting) {
    if (seconds < delay_) {
      delay_ -= seconds;
    } else {
      // The part of the frame after the wait already counts as playback.
      seconds -= delay_;
      delay_ = 0;
      position_ = 0;
      BeginSounding(requestedDelay_);
    }
  }
  if (state_ == State::Playing) {
    const AudioClip* clip = Clip();
    const double length = clip != nullptr ? clip->Length() : 0.0;
    position_ += seconds * rate;
    if (loop_) {
      // The remainder carries over the loop point: in a 2 s clip, 1.95 plus 0.1 becomes 0.05. A
      // length of 0 is skipped because fmod by 0 gives NaN.
      if (length > 0) position_ = std::fmod(position_, length);
    } else if (position_ >= length) {
      state_ = State::Stopped;
      position_ = 0;
    }
  }
  // One-shots use the source's current pitch, so a pitch change also alters those already
  // sounding.
  std::erase_if(oneShots_, [&](OneShot& shot) {
    shot.position += oneShotSeconds * rate;
    return shot.position >= shot.clip->Length();
  });
}

void AudioSource::OnEnable() {
  LiveComponents<AudioSource>::Add(this);
  if (playOnAwake_ && Clip() != nullptr) Play();
}

void AudioSource::OnDisable() {
  // Stop also drops the one-shots and any pause, so enabling the source again resumes nothing; it
  // can only start afresh through playOnAwake_.
  LiveComponents<AudioSource>::Remove(this);
  Stop();
}

}  // namespace eng
