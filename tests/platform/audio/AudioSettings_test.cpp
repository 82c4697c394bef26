/*
 * Checks that the audio configuration is changed as a whole: read a copy, edit it, hand it to the
 * reset. An accepted reset is counted, a refused one logs an error, and an engine restart returns
 * both the configuration and the count to their starting values.
 */
#include "audio/AudioSettings.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class AudioSettingsTest : public test::EngineTest {};

TEST_F(AudioSettingsTest, DspBufferSizeIsSetByResettingTheConfiguration) {
  int length = 0;
  int buffers = 0;
  eng::AudioSettings::GetDSPBufferSize(length, buffers);
  EXPECT_EQ(length, 1024);
  EXPECT_GT(buffers, 0);

  eng::AudioConfiguration config = eng::AudioSettings::GetConfiguration();
  config.dspBufferSize = 256;
  EXPECT_TRUE(eng::AudioSettings::ResetConfiguration(config));
  eng::AudioSettings::GetDSPBufferSize(length, buffers);
  EXPECT_EQ(length, 256);
  EXPECT_EQ(eng::AudioSettings::ConfigurationResets(), 1);

  // Zero is refused, so the accepted 256 must remain.
  config.dspBufferSize = 0;
  EXPECT_FALSE(eng::AudioSettings::ResetConfiguration(config));
  EXPECT_EQ(eng::AudioSettings::GetConfiguration().dspBufferSize, 256);
  EXPECT_TRUE(log.Contains("audio configuration refused", eng::LogLevel::Error));

  Restart(FixtureContent());
  EXPECT_EQ(eng::AudioSettings::GetConfiguration().dspBufferSize, 1024);
  EXPECT_EQ(eng::AudioSettings::ConfigurationResets(), 0);
}

}  // namespace
