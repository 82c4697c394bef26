/*
 * Tracks enabled listeners in the order they were enabled, with the newest at the back as the
 * current one. If A and then B are enabled, disabling B makes A current again. Reset empties the
 * list and restores full volume.
 */
#include "audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/ResetRegistry.h"

ENG_REGISTER(eng::AudioListener);

namespace eng {
namespace {

std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> enabled;
  return enabled;
}

const bool kAudioListenerReset = (ResetRegistry::Add(&AudioListener::Reset), true);

}  // namespace

void AudioListener::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

AudioListener* AudioListener::Current() {
  return Listeners().empty() ? nullptr : Listeners().back();
}

void AudioListener::OnEnable() {
  Listeners().push_back(this);
}

void AudioListener::OnDisable() {
  std::erase(Listeners(), this);
}

void AudioListener::Reset() {
  Listeners().clear();
  volume_ = 1;
}

}  // namespace eng
