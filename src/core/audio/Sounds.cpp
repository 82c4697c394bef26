/*
 * Moves named audio mixer parameters to preset levels over time and plays effects picked from the
 * registry. The presets all go through TweenParameter, which remembers one tween for each
 * parameter name. MuffleDip instead keeps a sequence of its own on the music volume. Without a
 * mixer or a registry the calls do nothing.
 */
#include "core/audio/Sounds.h"

#include "core/The.h"
#include "tween/Easing.h"
#include "tween/ParameterTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(Sounds);

namespace {
constexpr float kPresetSeconds = 0.1f;
constexpr float kVehiclesSeconds = 1;
constexpr float kChestroomMusicSeconds = 1.5f;
constexpr float kChestroomLoopSeconds = 1;
constexpr float kSilent = -80;
constexpr float kAuthored = 0;
}  // namespace

void Sounds::TweenParameter(const char* name, float to, float duration) {
  eng::AudioMixer* m = mixer.Get();
  if (m == nullptr) return;
  eng::Tween tween = eng::ParameterTweens::Float(*m, name, to, duration);
  for (auto& [parameter, running] : parameterTweens_) {
    // Compares text, not pointers, because the stored name is a std::string. An entry is reused
    // for good, so the list grows only with the number of different names.
    if (parameter == name) {
      running.Kill();
      running = tween;
      return;
    }
  }
  parameterTweens_.emplace_back(name, tween);
}

// Taking a pointer to member, as in Play(&Sounds::shopOpen), lets the slot be read only once the
// registry is known to exist.
void Sounds::Play(eng::AssetRef<SoundEffect> Sounds::*slot) {
  Sounds* sounds = The::UISounds.Get();
  if (sounds == nullptr) return;
  if (SoundEffect* effect = (sounds->*slot).Get()) effect->Play();
}

void Sounds::Muffle(bool muffled) {
  Sounds* sounds = The::UISounds.Get();
  if (sounds == nullptr) return;
  if (muffled) {
    sounds->MuffleMusic();
  } else {
    sounds->UnMuffleMusic();
  }
}

void Sounds::MuffleMusic() {
  TweenParameter(kCutoff, 800, kPresetSeconds);
  TweenParameter(kMusicVol, 3.5f, kPresetSeconds);
  TweenParameter(kHighCutoff, 130, kPresetSeconds);
  TweenParameter(kVoicesCutoff, 4500, kPresetSeconds);
}

void Sounds::UnMuffleMusic() {
  TweenParameter(kCutoff, 22000, kPresetSeconds);
  TweenParameter(kHighCutoff, 10, kPresetSeconds);
  TweenParameter(kMusicVol, kAuthored, kPresetSeconds);
  TweenParameter(kVoicesCutoff, 800, kPresetSeconds);
}

void Sounds::muteVehicles() {
  TweenParameter(kVehiclesVol, kSilent, kVehiclesSeconds);
}

void Sounds::unMuteVehicles() {
  TweenParameter(kVehiclesVol, kAuthored, kVehiclesSeconds);
}

void Sounds::ChestroomMuffle() {
  // The fades overlap: the gem loop reaches its level after 1 second, half a second before the
  // music is down at -80.
  TweenParameter(kMusicVol, kSilent, kChestroomMusicSeconds);
  TweenParameter(kGemLoopVol, kAuthored, kChestroomLoopSeconds);
}

void Sounds::ChestroomUnmuffle() {
  TweenParameter(kMusicVol, kAuthored, kChestroomMusicSeconds);
  TweenParameter(kGemLoopVol, kSilent, kChestroomLoopSeconds);
}

void Sounds::MuffleDip(float dipInVol, float dipOutVol, float dipInDuration, float dipOutDuration) {
  eng::AudioMixer* m = mixer.Get();
  if (m == nullptr) return;
  if (dipSequence.IsPlaying()) dipSequence.Kill();
  dipSequence = eng::Tweens::NewSequence();
  // The steps run one after the other: MuffleDip(-10, 0, 0.1, 0.5) goes to -10 in 0.1 seconds and
  // to 0 in the next 0.5.
  dipSequence.Append(eng::ParameterTweens::Float(*m, kMusicVol, dipInVol, dipInDuration))
      .Append(eng::ParameterTweens::Float(*m, kMusicVol, dipOutVol, dipOutDuration));
  // The whole dip eases in; each step keeps the default ease.
  dipSequence.SetEase(eng::Ease::InSine);
}
