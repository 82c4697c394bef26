/*
 * Runs one check of colour and alpha tweens over the different kinds of owner that have a colour:
 * UI graphics, a sprite renderer and a material. The shared template sets a start colour, steps
 * time and compares the colour on the way and at the end.
 */
#include "tween/ColorTweens.h"

#include <gtest/gtest.h>

#include "anim/Material.h"
#include "anim/SpriteRenderer.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"
#include "ui/Image.h"
#include "ui/RichText.h"
#include "ui/Text.h"

namespace eng {
namespace {

class ColorTweensTest : public test::EngineTest {
 protected:
  template <Colored T>
  void ExpectColourTweens(T& owner) {
    owner.SetColor({1, 0, 0, 1});
    ColorTweens::To(owner, {0, 0, 1, 0}, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    // Halfway through a linear tween each channel is the mean of its two ends. The tolerance is
    // wider than at the end, where the target itself is expected.
    EXPECT_TRUE(Color::Approximately(owner.GetColor(), {0.5f, 0, 0.5f, 0.5f}, 1e-3f));
    StepSeconds(0.5);
    EXPECT_TRUE(Color::Approximately(owner.GetColor(), {0, 0, 1, 0}, 1e-5f));

    owner.SetColor({1, 0, 0, 1});
    const Tween fade = ColorTweens::Fade(owner, 0.0f, 1.0f).SetEase(Ease::Linear);
    StepSeconds(0.5);
    // The fade writes the alpha alone, over whatever the colour has become meanwhile.
    owner.SetColor({0, 1, 0, owner.GetColor().a});
    // At 0.75 s the alpha is 1 - 0.75 = 0.25, and green survives.
    StepSeconds(0.25);
    EXPECT_TRUE(Color::Approximately(owner.GetColor(), {0, 1, 0, 0.25f}, 1e-3f));
    // The fade has 0.25 s left, so it goes inactive because it was killed, not because it
    // finished.
    Tweens::KillTarget(&owner);
    EXPECT_FALSE(fade.IsActive());
  }
};

TEST_F(ColorTweensTest, EveryColouredOwnerTweensItsColourAndAlpha) {
  GameObject* go = GameObject::Create("Graphics");
  ExpectColourTweens(*go->AddComponent<Image>());
  ExpectColourTweens(*go->AddComponent<Text>());
  ExpectColourTweens(*go->AddComponent<RichText>());
  ExpectColourTweens(*GameObject::Create("Hole")->AddComponent<SpriteRenderer>());
  const Material* red = Resources::Load<Material>("Anim/Red");
  ASSERT_NE(red, nullptr);
  // The loaded material is const, so the tween needs a copy it can write to.
  ExpectColourTweens(*Material::CreateCopy(*red, *go));
}

}  // namespace
}  // namespace eng
