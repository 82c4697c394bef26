/*
 * Checks named float parameters and group lookup on a mixer asset that the tests load by path from
 * the fixture content. The loaded asset is shared state: a parameter set through one load is seen
 * by the next, until an engine restart brings the content's value back.
 */
#include "audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "support/EngineTest.h"

namespace {

class AudioMixerTest : public test::EngineTest {
 protected:
  // The result is dereferenced unchecked, so the fixture content must hold this asset.
  eng::AudioMixer& Mixer() { return *eng::Resources::Load<eng::AudioMixer>("Audio/Mixer"); }
};

TEST_F(AudioMixerTest, ExposedParametersByNameAndUnknownNamesRefused) {
  float value = -1;
  EXPECT_TRUE(Mixer().GetFloat("cutoff", value));
  EXPECT_FLOAT_EQ(value, 22000);
  EXPECT_TRUE(Mixer().SetFloat("musicVol", -80));
  EXPECT_TRUE(Mixer().GetFloat("musicVol", value));
  EXPECT_FLOAT_EQ(value, -80);

  // 7 is a marker that the failed reads must not overwrite. Names are case sensitive: MusicVol is
  // not musicVol.
  value = 7;
  EXPECT_FALSE(Mixer().GetFloat("MusicVol", value));
  EXPECT_FALSE(Mixer().SetFloat("nothing", 1));
  EXPECT_FALSE(Mixer().GetFloat("nothing", value));
  EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(AudioMixerTest, ParameterChangesLastUntilTheEngineResets) {
  EXPECT_TRUE(Mixer().SetFloat("musicVol", 3.5f));
  Restart(FixtureContent());
  float value = 0;
  EXPECT_TRUE(Mixer().GetFloat("musicVol", value));
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(AudioMixerTest, GroupsByNameAndReferencesToThem) {
  eng::AudioMixerGroup* music = Mixer().FindGroup("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Mixer(), &Mixer());
  EXPECT_EQ(Mixer().FindGroup("Voices"), nullptr);
  EXPECT_EQ(Mixer().Groups().size(), 3u);

  EXPECT_EQ(eng::AudioMixerGroupRef(music).Get(), music);
  eng::AudioMixerGroupRef fromContent;
  ASSERT_TRUE(eng::FromJsonText(fromContent, R"({"mixer": "Audio/Mixer", "group": "Vehicles"})"));
  EXPECT_EQ(fromContent.Get(), Mixer().FindGroup("Vehicles"));
  // An unknown group still parses; it only resolves to null.
  eng::AudioMixerGroupRef missing;
  ASSERT_TRUE(eng::FromJsonText(missing, R"({"mixer": "Audio/Mixer", "group": "Nope"})"));
  EXPECT_EQ(missing.Get(), nullptr);
  EXPECT_EQ(eng::AudioMixerGroupRef().Get(), nullptr);
}

}  // namespace
