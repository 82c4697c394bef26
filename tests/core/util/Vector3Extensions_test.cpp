/*
 * Checks that random points drawn in a box collider respect its transform, and that the small
 * per-component helpers compute what they should.
 */
#include "core/util/Vector3Extensions.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "physics/BoxCollider.h"
#include "support/EngineTest.h"

namespace {

class Vector3ExtensionsTest : public test::EngineTest {};

TEST_F(Vector3ExtensionsTest, RandomPointInColliderLiesInsideTheBoxInWorldSpace) {
  eng::GameObject* crate = eng::GameObject::Create("Crate");
  crate->GetTransform()->SetPosition(eng::Vector3(10, 0, 0));
  crate->GetTransform()->SetLocalScale(eng::Vector3(2, 1, 1));
  auto* box = crate->AddComponent<eng::BoxCollider>();
  box->SetSize(eng::Vector3(1, 4, 1));
  box->SetCenter(eng::Vector3(0, 2, 0));
  // The x scale of 2 stretches the unit width to 10 ± 1. The centre at y = 2 with height 4 spans 0
  // to 4, and z stays within ± 0.5.
  for (int i = 0; i < 50; ++i) {
    const eng::Vector3 p = Vector3Extensions::GetRandomPointInCollider(*box);
    EXPECT_GE(p.x, 9.0f);
    EXPECT_LE(p.x, 11.0f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, 4.0f);
    EXPECT_GE(p.z, -0.5f);
    EXPECT_LE(p.z, 0.5f);
  }
}

TEST(Vector3ExtensionsMathTest, ComponentHelpers) {
  const eng::Vector3 v(1, 2, 3);
  EXPECT_EQ(Vector3Extensions::SetY(v, 9), eng::Vector3(1, 9, 3));
  // Division goes component by component: 1/2, 2/4 and 3/3.
  EXPECT_EQ(Vector3Extensions::Divide(v, {2, 4, 3}), eng::Vector3(0.5f, 0.5f, 1));
  // The result is the product of all three components, 2 * 3 * 4.
  EXPECT_EQ(Vector3Extensions::Area(eng::Vector3Int(2, 3, 4)), 24);
}

}  // namespace
