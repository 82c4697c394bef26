#pragma once

namespace eng {

enum class AudioSpeakerMode {
  Mono = 1,
  Stereo = 2,
  Quad = 3,
  Surround = 4,
  Mode5point1 = 5,
  Mode7point1 = 6
};

// The audio output's configuration.
struct AudioConfiguration {
  // Samples per DSP buffer: smaller is lower latency, larger is cheaper.
  int dspBufferSize = 1024;
  int sampleRate = 48000;
  AudioSpeakerMode speakerMode = AudioSpeakerMode::Stereo;
  int numRealVoices = 32;
  int numVirtualVoices = 512;
};

// The audio output, as the process-wide settings the game reads and replaces. There is no device
// behind it; the configuration is kept so that what the game asked for can be read back.
class AudioSettings {
 public:
  static const AudioConfiguration& GetConfiguration() { return config_; }
  // Replaces the whole configuration, as restarting the output with it would. False, logged, and
  // nothing changes for a buffer size, sample rate or voice count below 1.
  static bool ResetConfiguration(const AudioConfiguration& config);
  // How many times the configuration was replaced since the process started.
  static int ConfigurationResets() { return resets_; }

  // Samples per buffer and the number of buffers of the output.
  static void GetDSPBufferSize(int& bufferLength, int& numBuffers);

  // First-start state: the default configuration, no resets counted.
  static void Reset();

 private:
  static inline AudioConfiguration config_;
  static inline int resets_ = 0;
};

}  // namespace eng
