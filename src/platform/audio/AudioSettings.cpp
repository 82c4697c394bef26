/*
 * Keeps one process-wide output configuration and a count of its replacements; a request is
 * checked whole, then copied in whole, so a refused one changes neither.
 */
#include "audio/AudioSettings.h"

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {
const bool kAudioSettingsReset = (ResetRegistry::Add(&AudioSettings::Reset), true);

// Mobile outputs keep a ring of four buffers whatever their size.
constexpr int kBufferCount = 4;
}  // namespace

bool AudioSettings::ResetConfiguration(const AudioConfiguration& config) {
  // Checks just the four numbers; the speaker mode is taken as given.
  if (config.dspBufferSize < 1 || config.sampleRate < 1 || config.numRealVoices < 1 ||
      config.numVirtualVoices < 1) {
    Log::Error(
        "audio configuration refused: buffer size {}, sample rate {}, voices {}/{} must be "
        "positive",
        config.dspBufferSize, config.sampleRate, config.numRealVoices, config.numVirtualVoices);
    return false;
  }
  config_ = config;
  // Counts accepted calls, even one whose configuration equals the current one.
  ++resets_;
  return true;
}

void AudioSettings::GetDSPBufferSize(int& bufferLength, int& numBuffers) {
  bufferLength = config_.dspBufferSize;
  numBuffers = kBufferCount;
}

void AudioSettings::Reset() {
  config_ = AudioConfiguration{};
  resets_ = 0;
}

}  // namespace eng
