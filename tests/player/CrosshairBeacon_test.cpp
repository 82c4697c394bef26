/*
 * Samples the alpha and scale of a pulsing beacon at chosen times over two loops, then switches it
 * off and checks that the image and transform are back to their plain values.
 */
#include "player/CrosshairBeacon.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineTest.h"
#include "ui/Image.h"

namespace {

using CrosshairBeaconTest = test::EngineTest;

TEST_F(CrosshairBeaconTest, TheBeaconFadesInAndOutWhileGrowingRestsAndStartsOver) {
  eng::GameObject* ring = eng::GameObject::Create("Beacon");
  auto* image = ring->AddComponent<eng::Image>();
  // Kept inactive until `fadeable` is set, so the beacon starts with its image and can make it
  // transparent at once.
  ring->SetActive(false);
  auto* beacon = ring->AddComponent<CrosshairBeacon>();
  beacon->fadeable = image;
  ring->SetActive(true);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0);
  struct Case {
    double at;
    float alpha;
    // A negative value means no exact scale is expected, only one between 1.05 and 1.75 while the
    // ring is growing.
    float scale;
  };
  // The default 1.8 s pulse and 2 s rest: a loop of 3.8 s.
  double now = 0;
  for (const Case& c : {Case{0.9, 0.5f, -1}, Case{1.8, 0, 1.75f}, Case{3.7, 0, 1.75f},
                        Case{3.8 + 0.9, 0.5f, -1}, Case{3.8 + 1.8, 0, 1.75f}}) {
    SCOPED_TRACE(c.at);
    // Times are counted from the start, so only the difference is stepped. The fourth case, at 4.7
    // s, is 0.9 s into the second loop and must look like the first.
    StepSeconds(c.at - now);
    now = c.at;
    EXPECT_NEAR(image->GetColor().a, c.alpha, 0.02f);
    const float scale = ring->GetTransform()->LocalScale().x;
    if (c.scale > 0) {
      EXPECT_NEAR(scale, c.scale, 0.02f);
    } else {
      EXPECT_GT(scale, 1.05f);
      EXPECT_LT(scale, 1.75f);
    }
    EXPECT_FLOAT_EQ(ring->GetTransform()->LocalScale().z, 1);
  }
  ring->SetActive(false);
  EXPECT_EQ(ring->GetTransform()->LocalScale(), eng::Vector3::one());
  EXPECT_EQ(image->GetColor(), eng::Color(1, 1, 1, 1));
  // The scale must still be one after another second, so no pulse goes on while the object is off.
  StepSeconds(1);
  EXPECT_EQ(ring->GetTransform()->LocalScale(), eng::Vector3::one());
}

}  // namespace
