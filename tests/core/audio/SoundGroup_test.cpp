/*
 * Plays a group of two effects and an empty entry, first in 2D and then in 3D, and checks the
 * sources that the manager lends for them. One call to the group starts each effect that is set,
 * on a source of its own.
 */
#include "core/audio/SoundGroup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/audio/SoundTest.h"

namespace {

class SoundGroupTest : public test::SoundTest {};

TEST_F(SoundGroupTest, PlaysEverySetEffectAtTheGroupVolume) {
  WriteContent("Test/One", R"({"type": "SoundEffect", "clips": ["Test/A"], "volume": 0.8})");
  WriteContent("Test/Two", R"({"type": "SoundEffect", "clips": ["Test/B"]})");
  SoundGroup group;
  group.volume = 0.5f;
  group.soundEffects = {eng::AssetRef<SoundEffect>("Test/One"), eng::AssetRef<SoundEffect>(),
                        eng::AssetRef<SoundEffect>("Test/Two")};
  for (const bool in3D : {false, true}) {
    SCOPED_TRACE(in3D ? "3D" : "2D");
    if (in3D) {
      group.Play3D(eng::Vector3(0, 0, 7));
    } else {
      group.Play();
    }
    const auto& pool = in3D ? manager->AudioSources3D() : manager->AudioSources();
    ASSERT_EQ(pool.size(), 2u) << "the missing entry is passed over";
    // The group's volume multiplies each effect's own: 0.8 times 0.5 is 0.4. The second effect
    // names no volume and so plays at 1 times 0.5.
    EXPECT_FLOAT_EQ(pool[0]->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(pool[1]->Volume(), 0.5f);
    // Comparing sets shows that each clip plays once, since the same clip twice would leave a
    // single entry.
    EXPECT_EQ((std::set<std::string>{ClipOf(pool[0].Get()), ClipOf(pool[1].Get())}),
              (std::set<std::string>{kA, kB}));
    if (in3D) {
      EXPECT_EQ(pool[0]->GetTransform()->Position(), eng::Vector3(0, 0, 7));
    }
  }
}

}  // namespace
