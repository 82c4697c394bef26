/*
 * Checks that the `_MainTex_ST` tiling in a mesh renderer's property block comes from the local
 * scale of the object carrying the component. One test sets it up over a child mesh with `scaleY`
 * off and on; the other rescales after the first frame with `alwaysUpdate` set.
 */
#include "core/util/ScaleTiling.h"

#include <gtest/gtest.h>

#include "anim/MeshRenderer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class ScaleTilingTest : public test::EngineTest {};

TEST_F(ScaleTilingTest, TheTilingFollowsTheScale) {
  struct Case {
    bool scaleY;
    float x;
    float y;
  };
  // Scale (4, 1, 2) gives a tiling of 4 by 2, its x and z, without `scaleY`, and of 1 by 4 with
  // it.
  for (const Case c : {Case{false, 4, 2}, Case{true, 1, 4}}) {
    GameObject* object = GameObject::Create("Floor");
    // Stays inactive until the child mesh exists and `scaleY` is set, so both are in place when
    // the component starts.
    object->SetActive(false);
    object->GetTransform()->SetLocalScale(Vector3(4, 1, 2));
    eng::MeshRenderer* renderer =
        GameObject::Create("Mesh", object->GetTransform())->AddComponent<eng::MeshRenderer>();
    object->AddComponent<ScaleTiling>()->scaleY = c.scaleY;
    object->SetActive(true);
    StepFrames(1);
    eng::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const eng::Vector4 st = block.GetVector("_MainTex_ST");
    EXPECT_FLOAT_EQ(st.x, c.x) << c.scaleY;
    EXPECT_FLOAT_EQ(st.y, c.y) << c.scaleY;
    EXPECT_FLOAT_EQ(st.z, 0);
  }
}

TEST_F(ScaleTilingTest, AlwaysUpdateFollowsLaterScaleChanges) {
  GameObject* object = GameObject::Create("Floor");
  eng::MeshRenderer* renderer = object->AddComponent<eng::MeshRenderer>();
  object->AddComponent<ScaleTiling>()->alwaysUpdate = true;
  StepFrames(1);
  object->GetTransform()->SetLocalScale(Vector3(3, 1, 5));
  StepFrames(1);
  eng::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetVector("_MainTex_ST").x, 3);
  EXPECT_FLOAT_EQ(block.GetVector("_MainTex_ST").y, 5);
}

}  // namespace
