/*
 * Drives values found by name on a material and an audio mixer, and reads them back through the
 * same names. Tweens are started first, then the engine is stepped by hand, so expected values
 * follow from elapsed time alone.
 */
#include "tween/ParameterTweens.h"

#include <gtest/gtest.h>

#include "anim/Material.h"
#include "audio/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"
#include "tween/Tweens.h"

namespace eng {
namespace {

class ParameterTweensTest : public test::EngineTest {};

TEST_F(ParameterTweensTest, TweensNamedFloatsFromTheirCurrentValue) {
  const Material* source = Resources::Load<Material>("Anim/Red");
  auto* mixer = Resources::Load<AudioMixer>("Audio/Mixer");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(mixer, nullptr);
  Material* flash = Material::CreateCopy(*source, *GameObject::Create("Flash"));
  flash->SetFloat("_FlashAmount", 0.0f);

  ParameterTweens::Float(*flash, "_FlashAmount", 1.0f, 0.125f)
      .SetEase(Ease::Linear)
      .SetLoops(6, LoopType::Yoyo);
  // No start value is passed: -3.6 after 0.45 s is 45% of the way from 0 to -8, so the tween began
  // at the mixer's current 0.
  ParameterTweens::Float(*mixer, "musicVol", -8.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.45);
  EXPECT_NEAR(flash->GetFloat("_FlashAmount"), 0.4f, 1e-3f);  // 60% of the fourth way, back
  float volume = 0.0f;
  EXPECT_TRUE(mixer->GetFloat("musicVol", volume));
  EXPECT_NEAR(volume, -3.6f, 1e-3f);
  StepSeconds(0.55);
  // Six ways of 0.125 s end at 0.75 s, and an even number of yoyo ways finishes back at the start
  // value.
  EXPECT_FLOAT_EQ(flash->GetFloat("_FlashAmount"), 0.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ParameterTweensTest, AMixerNameItDoesNotExposeGivesNoTween) {
  auto* mixer = Resources::Load<AudioMixer>("Audio/Mixer");
  ASSERT_NE(mixer, nullptr);
  // An unknown name already shows when the tween is made: the handle is inactive and one warning
  // is logged before any step.
  EXPECT_FALSE(ParameterTweens::Float(*mixer, "nothing", 1.0f, 1.0f).IsActive());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  float ignored = 0.0f;
  EXPECT_FALSE(mixer->GetFloat("nothing", ignored));
}

}  // namespace
}  // namespace eng
